# Helpers of the snippet manager's end-to-end tests. Source after lib/e2e.sh.

readonly kManagerTitle="텍스트 대치 - 파로민"
readonly kList=313 kAbbrev=321 kMapping=322 kDescription=326 kBody=328 kSave=330 kDelete=331 kNew=332
readonly kStatus=340 kArchive=341 kCount=310

manager_window() { e2e_probe dialog-text "$kManagerTitle" "${1:-0}" | awk -F'\t' '/^window/{print $2}'; }
manager_open() { [ -n "$(manager_window)" ]; }
manager_closed() { ! manager_open; }
child() { e2e_probe child "$1" "$2"; }

# Rows of the list whose handle is in $list, $row_height pixels high (22 unless set).
row_point() {  # ROW → screen point at the left third of the row, vertically centred
    local l t r b height=${row_height:-22}
    read -r l t r b < <(e2e_probe rect "$list")
    echo "$((l + (r - l) / 3)) $((t + 2 + height * $1 + height / 2))"
}
click_row() {  # ROW [MODIFIER]
    local x y
    read -r x y < <(row_point "$1")
    if [ -n "${2:-}" ]; then
        xdotool mousemove "$x" "$y" keydown "$2" click 1 keyup "$2"
    else
        xdotool mousemove "$x" "$y" click 1
    fi
}

# The benchmarks' data as import JSON on stdout: 10,000 snippets of equal-length abbreviations (no conflicts) and
# bodies of 40 to 400 units, the same every run.
bench_snippets_json() {
    python3 - <<'PY'
import json, random
random.seed(7)
entries = [{"abbreviation": "q%05dz" % i,
            "body": "".join(random.choice("가나다라 abcdefg\n") for _ in range(random.randint(40, 400))),
            "description": "설명 %d" % i} for i in range(10000)]
print(json.dumps({"snippets": entries}, ensure_ascii=False))
PY
}
