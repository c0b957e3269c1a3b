#!/usr/bin/env bash
# The include rules that keep the layout honest: every subsystem stands on base for its plumbing, and the lower
# layers never reach up. Prints each broken rule as "file:line: include" and exits 1 when there is one.
set -uo pipefail
cd "$(dirname "$0")/.."

# folder|folders it must not include (a space-separated list; "*" means anything outside base itself)
rules=(
    "src/base|*"
    "src/storage|ui expander"
    "src/ui|expander"
)
# Helpers that live in base alone: a second copy elsewhere would be the start of two conventions.
base_only=(secure_wipe.h text_units.h utf8.h wide_win.h handle_win.h)

status=0
for rule in "${rules[@]}"; do
    folder=${rule%%|*}
    banned=${rule#*|}
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$hit")
        if [ "$banned" = "*" ]; then
            [ "$target" = base ] && continue
        elif ! grep -qw -- "$target" <<<"$banned"; then
            continue
        fi
        echo "$hit  ($folder must not include $target/)"
        status=1
    done < <(grep -rnE '^#include "[a-z_]+/' "$folder" --include='*.h' --include='*.cpp' 2>/dev/null)
done

for name in "${base_only[@]}"; do
    while IFS= read -r path; do
        [ -n "$path" ] || continue
        echo "$path: $name belongs in src/base alone"
        status=1
    done < <(find src tools -name "$name" -not -path 'src/base/*')
done

exit $status
