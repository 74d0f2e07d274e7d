#!/usr/bin/env python3
"""Checks that the includes of src/ and localserver/ point down the layers of scripts/layers.txt.

Usage: scripts/check-layers.py [--root DIR]

Faults: a sealed layer (platform, core, tracking) including a file above it; any other layer
including an active class (a screen, popup, controller, ...) above it instead of an interface of
its own; a folder of src/ that has no layer; the client including a file outside src/; a folder
beside src/ (the local server) including a file of src/ it may not reach; and files that include
each other, directly or through others. Prints one line a fault, then a summary line; fails when
there is a fault.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

SOURCE_ENDINGS = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"\n]+)"', re.M)
MAX_PRINTED = 60


class Rules:
    def __init__(self):
        self.rank = {}        # src folder -> its place, 0 at the bottom
        self.sealed = set()
        self.active = ()
        self.beside = {}      # project folder -> the src paths (folders or files) it may include


def read_rules(path):
    rules = Rules()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            kind, args = words[0], words[1:]
            if kind == "layer" and args and set(args[1:]) <= {"sealed"}:
                folder = args[0].strip("/")
                if folder in rules.rank:
                    raise ValueError(f"{path}:{number}: {folder} is listed twice")
                rules.rank[folder] = len(rules.rank)
                if "sealed" in args[1:]:
                    rules.sealed.add(folder)
            elif kind == "active" and args:
                rules.active += tuple(args)
            elif kind == "beside" and args:
                rules.beside[args[0].strip("/")] = [a.strip("/") for a in args[1:]]
            else:
                raise ValueError(f"{path}:{number}: cannot read: {line.strip()}")
    if not rules.rank:
        raise ValueError(f"{path}: no layer")
    return rules


def source_files(root, folder):
    """The project-relative paths of the sources under folder."""
    found = []
    for here, dirs, names in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(SOURCE_ENDINGS):
                found.append(os.path.relpath(os.path.join(here, name), root).replace(os.sep, "/"))
    return found


def resolve(root, files, includer, target):
    """The project-relative file a quoted include names, as the build's include paths find it
    (the includer's folder, then src/, then the project root), or None (a system or generated
    header)."""
    for base in (os.path.dirname(includer), "src", ""):
        path = os.path.normpath(os.path.join(base, target)).replace(os.sep, "/")
        if path.startswith("../"):
            continue
        if path in files or os.path.isfile(os.path.join(root, path)):
            return path
    return None


def layer_of(rules, src_path):
    """The deepest listed folder holding a path relative to src/, or None."""
    parts = src_path.split("/")[:-1]
    for depth in range(len(parts), 0, -1):
        folder = "/".join(parts[:depth])
        if folder in rules.rank:
            return folder
    return None


def is_active(rules, path):
    name = os.path.basename(path)
    return name.endswith(".h") and name[:-2].endswith(rules.active)


def check_client(rules, includer, target, faults):
    """An include of a file of src/ by a file of src/ (paths relative to src/)."""
    here, there = layer_of(rules, includer), layer_of(rules, target)
    if here is None or there is None or here == there or rules.rank[there] < rules.rank[here]:
        return
    if here in rules.sealed:
        faults.append(f"src/{includer} includes {target}: {here} is sealed, it includes nothing above it")
    elif is_active(rules, target):
        faults.append(f"src/{includer} includes {target}: {there} is above {here}, "
                      f"reach it through an interface {here} declares")


def may_reach(reach, src_path):
    return any(src_path == r or src_path.startswith(r + "/") for r in reach)


def cycles(graph):
    """The groups of files that include each other (strongly connected components of more than
    one file, or a file including itself), each as one cycle's path through it."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1 or node in graph[node]:
                    found.append(cycle_through(graph, set(group)))
    return found


def cycle_through(graph, group):
    """A shortest path from the group's first file back to it, inside the group."""
    first = min(group)
    came_from = {}
    frontier = [first]
    while frontier:
        following = []
        for node in frontier:
            for child in sorted(graph[node]):
                if child not in group or child in came_from:
                    continue
                came_from[child] = node
                if child == first:
                    path = [first]
                    while path[-1] != first or len(path) == 1:
                        path.append(came_from[path[-1]])
                    return list(reversed(path))
                following.append(child)
        frontier = following
    return [first, first]


def check(root):
    rules = read_rules(os.path.join(root, "scripts", "layers.txt"))
    folders = ["src"] + sorted(rules.beside)
    files = {}
    for folder in folders:
        for path in source_files(root, folder):
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                files[path] = f.read()
    faults = []
    unlisted = set()
    graph = defaultdict(set)
    for includer, text in files.items():
        top = includer.split("/", 1)[0]
        if top == "src":
            src_includer = includer[len("src/"):]
            if layer_of(rules, src_includer) is None and "/" in src_includer:
                unlisted.add(os.path.dirname(src_includer))
        for target in INCLUDE.findall(text):
            path = resolve(root, files, includer, target)
            if path is None:
                continue
            if path in files:
                graph[includer].add(path)
            inside_src = path.startswith("src/")
            if top == "src":
                if inside_src:
                    check_client(rules, src_includer, path[len("src/"):], faults)
                else:
                    faults.append(f"{includer} includes {path}: the client includes only files of src/")
            elif path.split("/", 1)[0] != top:
                reach = rules.beside[top]
                if not inside_src or not may_reach(reach, path[len("src/"):]):
                    faults.append(f"{includer} includes {path}: {top}/ reaches only "
                                  + ", ".join(f"src/{r}" for r in reach))
    for folder in sorted(unlisted):
        faults.append(f"src/{folder}/ has no layer in scripts/layers.txt")
    for path in cycles(graph):
        faults.append("include cycle: " + " -> ".join(path))
    return faults, len(files), folders


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the project's root (by default the one holding this script)")
    options = parser.parse_args()
    try:
        faults, count, folders = check(options.root)
    except (OSError, ValueError) as error:
        print(f"layers check: {error}")
        return 2
    for fault in faults[:MAX_PRINTED]:
        print(fault)
    if len(faults) > MAX_PRINTED:
        print(f"... and {len(faults) - MAX_PRINTED} more")
    where = ", ".join(f + "/" for f in folders)
    print(f"layers check: {len(faults)} fault(s) in {count} files of {where}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
