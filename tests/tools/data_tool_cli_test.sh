#!/bin/sh
# paromin-data as a user runs it on a real folder: passwords through a pipe, exit codes, and a round trip through
# the password mode that must give back the same export byte for byte.
# Usage: data_tool_cli_test.sh <paromin-data> <scratch folder>
set -u
tool=$1
work=$2
rm -rf "$work"
mkdir -p "$work/data"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cat > "$work/in.json" <<'JSON'
{"snippets": [
  {"abbreviation": "ㄱㅅ", "body": "감사합니다.\r\n좋은 하루 되세요.", "description": "인사", "koreanMapping": true},
  {"abbreviation": "addr", "body": "서울특별시 중구 세종대로 110"}
]}
JSON

"$tool" import-snippets "$work/data" "$work/in.json" > /dev/null || fail "import"
"$tool" export "$work/data" --json > "$work/plain.json" || fail "export"
grep -q '"abbreviation": "ㄱㅅ"' "$work/plain.json" || fail "export lacks the imported snippet"

printf 'first-pass\n' | "$tool" set-password "$work/data" > /dev/null || fail "set-password"
"$tool" info "$work/data/snippets.dat" | grep -qx 'mode: password (1)' || fail "info after set-password"
if grep -q 'first-pass' "$work/data/palette.dat" "$work/data/snippets.dat"; then fail "password in a data file"; fi

"$tool" export "$work/data" --json < /dev/null > /dev/null 2>&1
[ $? -eq 1 ] || fail "a locked export without a password must exit 1"
printf 'wrong-pass\n' | "$tool" export "$work/data" --json > /dev/null 2>&1
[ $? -eq 1 ] || fail "a wrong password must exit 1"
printf 'first-pass\n' | "$tool" export "$work/data" --json > "$work/locked.json" || fail "locked export"
cmp -s "$work/plain.json" "$work/locked.json" || fail "the password mode changed the contents"

printf 'first-pass\nsecond-pass\n' | "$tool" set-password "$work/data" > /dev/null || fail "change"
printf 'second-pass\n' | "$tool" verify "$work/data" > /dev/null || fail "verify in the password mode"
printf 'second-pass\n' | "$tool" remove-password "$work/data" > /dev/null || fail "remove-password"
"$tool" verify "$work/data" > /dev/null || fail "verify"
"$tool" export "$work/data" --json > "$work/after.json" || fail "export after"
cmp -s "$work/plain.json" "$work/after.json" || fail "round trip"

"$tool" export "$work/data" > /dev/null 2>&1
[ $? -eq 2 ] || fail "usage must exit 2"
[ "$(ls -A "$work/data" | tr '\n' ' ')" = "palette.dat snippets.dat " ] || fail "leftovers: $(ls -A "$work/data")"

rm -rf "$work"
echo "paromin-data: all steps passed"
