#!/usr/bin/env bash
# Compiler launcher of a compile-only tree (QX_COMPILE_ONLY): a source is parsed, its templates
# instantiated and its warnings reported, but no code is generated (-fsyntax-only), and its
# object is left as an empty file for ninja; precompiled headers are made as usual.
#   syntax-only.sh <launcher or compiler> [args...]
set -euo pipefail
out=
prev=
for arg in "$@"; do
  case $arg in
    -emit-pch | c++-header) exec "$@" ;;
  esac
  [[ $prev == -o ]] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only
if [[ -n $out ]]; then
  : >"$out"
fi
