#!/usr/bin/env bash
# Draws the application icon (a teal rounded tile with "파") at every size Windows asks for and packs them
# into paromin.ico. Run by hand when the design changes; the .ico is committed.
set -euo pipefail
cd "$(dirname "$0")"
font=$(fc-list :lang=ko file | grep -i 'NanumGothicBold\|NanumGothic' | head -n 1 | cut -d: -f1)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 20 24 32 40 48 64 256; do
    radius=$((size / 5))
    convert -size ${size}x${size} xc:none -fill '#0F766E' \
        -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $radius,$radius" \
        -font "$font" -fill white -gravity center -pointsize $((size * 70 / 100)) -annotate +0+0 '파' \
        "$tmp/icon-$size.png"
done
convert "$tmp"/icon-16.png "$tmp"/icon-20.png "$tmp"/icon-24.png "$tmp"/icon-32.png "$tmp"/icon-40.png \
    "$tmp"/icon-48.png "$tmp"/icon-64.png "$tmp"/icon-256.png paromin.ico
