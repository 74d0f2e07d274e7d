#!/usr/bin/env python3
"""The game library compiles in batches of one folder's sources (QX_GAME_UNITY_BATCH): a function
at file scope (in an anonymous namespace, or static) is then seen by the other files of its batch.
Two such functions of one name in two files of a folder overload each other there, and a call
that chose its own file's one alone may choose the other's in the batch, with no error. This
check fails when two .cpp files of a folder of the game library define a file-local function of
one name: scripts/check-batch-names.py [<project root>]."""
import os
import re
import sys
from collections import defaultdict

# Strings, characters, comments and preprocessor lines, blanked before the scan (raw strings are
# not used in src/).
NOISE = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*.*?\*/|^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', re.S | re.M)
# An identifier followed by an opening parenthesis, or a brace, or a semicolon.
TOKEN = re.compile(r'[A-Za-z_]\w*|[{}();=]|::|[^\sA-Za-z_{}();=:]+|:')
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "alignof", "decltype", "operator",
            "static_assert", "noexcept", "catch", "new", "delete", "throw", "co_return", "void", "bool",
            "char", "int", "long", "short", "unsigned", "signed", "float", "double", "auto"}


def game_folders(root):
    text = open(os.path.join(root, "src", "CMakeLists.txt"), encoding="utf-8").read()
    match = re.search(r"set\(QX_GAME_FOLDERS\s+([^)]*?)\s+CACHE", text, re.S)
    return match.group(1).split() if match else []


def file_local_functions(text):
    """The names of the functions a source defines at file scope, in an anonymous namespace or
    declared static outside a class."""
    tokens = TOKEN.findall(NOISE.sub(" ", text))
    names = set()
    # The stack of open braces: "anon", "named" (a namespace) or "other" (a class, a function,
    # an initialiser).
    scopes = []
    statement = []
    for token in tokens:
        if token == "{":
            kind = "other"
            if statement and statement[0] == "namespace":
                kind = "named" if len(statement) > 1 else "anon"
            elif all(s in ("named", "anon") for s in scopes) and statement:
                name = function_name(statement)
                if name and ("anon" in scopes or statement[0] == "static"):
                    names.add(name)
            scopes.append(kind)
            statement = []
        elif token == "}":
            if scopes:
                scopes.pop()
            statement = []
        elif token == ";":
            statement = []
        else:
            statement.append(token)
    return names


def function_name(statement):
    """The name a definition's head gives a free function: the identifier before its first
    parenthesis, not qualified, not a keyword; None for anything else (a class, an initialiser)."""
    if statement[0] == "template":
        depth = 0
        for at, token in enumerate(statement):
            depth += token.count("<") - token.count(">")
            if at > 0 and depth <= 0:
                statement = statement[at + 1:]
                break
        else:
            return None
    if not statement or statement[0] in ("class", "struct", "union", "enum", "extern", "template", "using"):
        return None
    if "(" not in statement:
        return None
    at = statement.index("(")
    # An initialiser (a lambda, a call) gives a variable, not a function.
    if "=" in statement[:at]:
        return None
    if at == 0:
        return None
    name = statement[at - 1]
    # A macro's name (a registration at file scope, say) is no function.
    if not re.fullmatch(r"[A-Za-z_]\w*", name) or name in KEYWORDS or name.isupper():
        return None
    if at >= 2 and statement[at - 2] == "::":
        return None
    return name


def faults(root):
    found = []
    for folder in game_folders(root):
        top = os.path.join(root, "src", folder)
        for here, _, files in sorted(os.walk(top)):
            defined = defaultdict(list)
            for file in sorted(f for f in files if f.endswith(".cpp")):
                with open(os.path.join(here, file), encoding="utf-8") as source:
                    for name in file_local_functions(source.read()):
                        defined[name].append(file)
            rel = os.path.relpath(here, os.path.join(root, "src"))
            for name, where in sorted(defined.items()):
                if len(where) > 1:
                    found.append(f"src/{rel}: {name} is a file-local function of {', '.join(where)}")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = faults(root)
    for fault in found:
        print(fault)
    print(f"batch names check: {len(found)} name(s) shared by file-local functions of a folder")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
