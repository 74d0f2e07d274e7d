#!/usr/bin/env bash
# Prints how many compiles may run at once: one a core, as long as each has 2 GiB of the memory
# free now (a sanitized batch of tests takes about that), with 2 GiB kept for the rest. The free
# memory is the machine's or, where this process's control group has a lower limit, the group's.
# Without swap, a build past the memory stalls re-reading the compilers' pages instead of failing.
set -euo pipefail
cores="$(nproc)"
free_kib="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)"

# The group's room: its limit less what it holds, its inactive file pages counted as free.
group_free_kib() {  # group_free_kib <limit file> <usage file> <stat file> <inactive key>
  local limit usage inactive
  limit="$(cat "$1" 2>/dev/null || true)"
  usage="$(cat "$2" 2>/dev/null || true)"
  [[ "$limit" =~ ^[0-9]+$ && "$usage" =~ ^[0-9]+$ ]] || return 0
  inactive="$(awk -v key="$4" '$1 == key {print $2}' "$3" 2>/dev/null || true)"
  [[ "$inactive" =~ ^[0-9]+$ ]] || inactive=0
  echo $(( (limit - usage + inactive) / 1024 ))
}
group=""
while IFS=: read -r _ controllers path; do
  if [ "$controllers" = "memory" ]; then
    group="$(group_free_kib "/sys/fs/cgroup/memory$path/memory.limit_in_bytes" \
      "/sys/fs/cgroup/memory$path/memory.usage_in_bytes" "/sys/fs/cgroup/memory$path/memory.stat" total_inactive_file)"
  elif [ -z "$controllers" ] && [ -z "$group" ]; then
    group="$(group_free_kib "/sys/fs/cgroup$path/memory.max" "/sys/fs/cgroup$path/memory.current" \
      "/sys/fs/cgroup$path/memory.stat" inactive_file)"
  fi
done </proc/self/cgroup 2>/dev/null || true
if [[ "$group" =~ ^-?[0-9]+$ ]] && { [ -z "$free_kib" ] || ((group < free_kib)); }; then
  free_kib="$group"
fi

if [ -z "$free_kib" ]; then
  echo "$cores"
  exit 0
fi
gib=$((1024 * 1024))
by_memory=$(( (free_kib - 2 * gib) / (2 * gib) ))
((by_memory < 1)) && by_memory=1
echo $((by_memory < cores ? by_memory : cores))
