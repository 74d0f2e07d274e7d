#!/usr/bin/env bash
# Checks the README's commands and options against what the code takes today:
#   check-readme-options.sh <source root> <local server program>
# - the options table of the app lists exactly the options the app parses (AppOptions::parse and
#   DeviceProfile::fromCommandLine), with the environment variables they read and the device names;
# - the options that scripts/run-app.sh reads or passes on are in that table;
# - the local server's command line in the README is the one its program prints for an unknown option;
# - the commands the README names exist and can run.
set -uo pipefail
root=$1
server=$2
readme="$root/README.md"
parser="$root/src/platform/Application.cpp"
devices="$root/src/platform/DeviceProfile.cpp"
run_app="$root/scripts/run-app.sh"
failures=0
fail() { echo "README check: $*" >&2; failures=$((failures + 1)); }
sorted() { tr ' ' '\n' | sed '/^$/d' | sort -u | tr '\n' ' '; }

# The rows of the options table: the lines of the "## Options" section that start with "| `--".
table=$(awk '/^## /{in_section = ($0 ~ /^## Options/)} in_section && /^\| `--/' "$readme")
[ -n "$table" ] || fail "no options table (rows starting with | \`-- under ## Options)"
documented=$(printf '%s\n' "$table" | sed -E 's/^\| `(--[a-z-]+).*/\1/' | sorted)

# What the app parses: option(argc, argv, "name") and the device's "--device=" prefix.
parsed=$( (grep -oE 'option\(argc, argv, "[a-z-]+"\)' "$parser" | sed -E 's/.*"([a-z-]+)".*/--\1/'
           grep -oE '"--[a-z-]+="' "$devices" | sed -E 's/"(--[a-z-]+)="/\1/') | sorted)
[ -n "$parsed" ] || fail "found no option names in $parser"
[ "$documented" = "$parsed" ] || fail "options table [${documented}] differs from the app's options [${parsed}]"

# Each environment variable the option parsing reads is named in the table.
for var in $( (sed -n '/AppOptions AppOptions::parse/,/^}/p' "$parser"; sed -n '/DeviceProfile::fromCommandLine/,/^}/p' "$devices") |
              grep -oE 'getenv\("QX_[A-Z_]+"\)' | sed -E 's/.*"(QX_[A-Z_]+)".*/\1/' | sort -u); do
    # Matched in the shell: a pipe into grep -q fails under pipefail when grep stops reading first.
    case $table in *"\`$var\`"*) ;; *) fail "the options table does not name $var" ;; esac
done

# The device names the app knows are the ones the table's device row gives.
names=$(sed -n '/DeviceProfile::names()/p' "$devices" | grep -oE '"[a-z-]+"' | tr -d '"' | sorted)
[ -n "$names" ] || fail "found no device names in $devices"
row=$(printf '%s\n' "$table" | grep '^| `--device=')
row_names=$(printf '%s\n' "$row" | cut -d'|' -f4 | grep -oE '`[a-z-]+`' | tr -d '`' | sorted)
[ "$row_names" = "$names" ] || fail "the device row names [${row_names}], the app knows [${names}]"

# What the run command reads itself and what it adds: options of the app, so in the table.
for opt in $( (grep -oE '^ *--[a-z-]+=\*\)' "$run_app"; grep 'src/app/quavix' "$run_app" | grep -oE ' --[a-z-]+="\$') |
              grep -oE -- '--[a-z-]+' | sort -u); do
    case " $documented " in *" $opt "*) ;; *) fail "scripts/run-app.sh uses $opt, which the options table lacks" ;; esac
done

# The local server's command line: the README's usage line against the program's own.
usage=$("$server" --no-such-option 2>&1 >/dev/null | sed -n 's/^usage: quavix-local-server //p')
[ -n "$usage" ] || fail "the local server printed no usage line"
line=$(grep -m 1 -E '^ +build/release/localserver/quavix-local-server ' "$readme" |
       sed -E 's/^ +build\/release\/localserver\/quavix-local-server //')
[ -n "$line" ] || fail "the README shows no build/release/localserver/quavix-local-server command line"
[ "$line" = "$usage" ] || fail "the README's server line [$line] differs from the program's [$usage]"

# The commands the README names.
for cmd in $(grep -oE 'scripts/[a-z-]+\.sh' "$readme" | sort -u); do
    [ -x "$root/$cmd" ] || fail "$cmd is named in the README but is not an executable script"
done
for cmd in scripts/run-app.sh scripts/run-tests.sh; do
    grep -q "^    $cmd\$" "$readme" || fail "the README does not show the command $cmd on a line of its own"
done

[ "$failures" -eq 0 ] && echo "README check: the commands and options agree with the code"
exit $((failures > 0))
