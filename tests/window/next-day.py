#!/usr/bin/env python3
"""Moves the local server's daily-bonus calendars a day back, as if the players came back the
next day: each calendar's next card, deadline and change time a day earlier. Usage:
next-day.py STATE_JSON (the server's state.json, edited while the server is stopped)."""
import json
import os
import sys

DAY = 86400

path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    state = json.load(f)
for calendar in state.get("dailyBonus", {}).values():
    for key in ("nextRewardDate", "deadline", "lastUpdateDate"):
        if isinstance(calendar.get(key), int):
            calendar[key] -= DAY
with open(path + ".tmp", "w", encoding="utf-8") as f:
    json.dump(state, f)
os.replace(path + ".tmp", path)
