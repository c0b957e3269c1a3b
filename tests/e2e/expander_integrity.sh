#!/usr/bin/env bash
# Keystroke integrity: thousands of keys of random text with embedded abbreviations, Backspace, Enter and Shift,
# typed by xdotool into Wine's notepad at 50 keys a second or faster. The final text must equal the expected text
# exactly: no keystroke lost, doubled or reordered by the holds and replays around each replacement.
source "$(dirname "$0")/lib/e2e.sh"
source "$(dirname "$0")/lib/expander.sh"

keys_wanted=${PRM_INTEGRITY_KEYS:-3000}
delay_ms=${PRM_INTEGRITY_DELAY_MS:-15}

expander_import_snippets <<'JSON'
{"snippets":[
 {"abbreviation":"qzx","body":"Kind regards"},
 {"abbreviation":"vvk","body":"line one\nline two"},
 {"abbreviation":"zqp","body":"OK"}]}
JSON
e2e_check "paromin starts" expander_start_paromin
expander_launch notepad
e2e_check "notepad opens" e2e_wait_for 30 e2e_xprobe child Notepad Edit
edit=$(e2e_xprobe child Notepad Edit)
expander_focus_desktop
e2e_check "keys reach notepad" expander_wait_keys_arrive "$edit"

# The script of keys (xdotool key names) and the text it must produce, from a seeded generator that
# follows the expander's rules: an abbreviation completed by a character key becomes its body; Backspace removes
# the last character (and from the history); Enter clears the history.
python3 - "$keys_wanted" "$delay_ms" "$E2E_WORK/chain" "$E2E_WORK/expected" <<'PY'
import random, sys
keys_wanted, delay, chain_path, expected_path = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
rules = {"qzx": "Kind regards", "vvk": "line one\r\nline two", "zqp": "OK"}
rnd = random.Random(20261216)
letters = "abcdefghilmnorstuwy"  # no abbreviation can start by chance: q, v, z appear only in abbreviations
chain, text, history, keys = [], [], "", 0
def type_chunk(chunk):
    global history, keys
    for ch in chunk:
        chain.append("space" if ch == " " else ("shift+" + ch.lower() if ch.isupper() else ch))
        keys += 2 if ch.isupper() else 1  # Shift is a key of its own
        history += ch
        for abbreviation, body in rules.items():
            if history.endswith(abbreviation):
                del text[len(text) - (len(abbreviation) - 1):]
                text.extend(body)
                history = ""
                break
        else:
            text.append(ch)
while keys < keys_wanted:
    r = rnd.random()
    if r < 0.10:
        type_chunk(rnd.choice(list(rules)))
    elif r < 0.16 and text and text[-1] not in "\r\n":
        chain.append("BackSpace"); keys += 1
        text.pop(); history = history[:-1]
    elif r < 0.20:
        chain.append("Return"); keys += 1
        text.extend("\r\n"); history = ""
    else:
        word = "".join(rnd.choice(letters) for _ in range(rnd.randint(2, 7)))
        if rnd.random() < 0.2:
            word = word.capitalize()
        type_chunk(word + " ")
open(chain_path, "w").write("\n".join(chain))
open(chain_path + ".count", "w").write(str(keys))
open(expected_path, "w").write("".join(text).replace("\r", "\\r").replace("\n", "\\n") + "\n")
PY
expected=$(cat "$E2E_WORK/expected")
mapfile -t chain <"$E2E_WORK/chain"
count=$(cat "$E2E_WORK/chain.count")
start=$(date +%s.%N)
# One xdotool process for the whole run, so the rate is xdotool's own.
xdotool key --delay "$delay_ms" "${chain[@]}"
typed=$(date +%s.%N)
rate=$(python3 -c "print(f'{$count / ($typed - $start):.1f}')")
e2e_log "typed $count keys in $(python3 -c "print(f'{$typed - $start:.1f}')") s: $rate keys/s"
e2e_check "typing rate is at least 50 keys per second" python3 -c "import sys; sys.exit(0 if $rate >= 50 else 1)"
e2e_check "final text equals the expected text exactly" e2e_wait_for 60 expander_text_is "$edit" "$expected"
actual=$(e2e_xprobe text "$edit")
if [ "$actual" != "$expected" ]; then
    printf '%s\n' "$actual" >"$E2E_OUT/$E2E_NAME-actual.txt"
    printf '%s\n' "$expected" >"$E2E_OUT/$E2E_NAME-expected.txt"
    e2e_log "texts differ; see $E2E_OUT/$E2E_NAME-actual.txt"
fi
e2e_finish
