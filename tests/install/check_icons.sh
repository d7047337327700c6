#!/usr/bin/env bash
# Draws the icons again with the generator and checks that the committed ones in assets/icons are its current
# output (same files, same pixels) and are valid PNGs of the size in their names.
# Usage: check_icons.sh MAKE_ICON
source "$(dirname "$0")/common.sh"
make_icon=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$make_icon" "$work" || fail "the icon generator failed"
committed="$source_dir/assets/icons"
expect_equal "icon files" "$(ls "$committed")" "$(ls "$work")"
for file in "$work"/*.png; do
    name=$(basename "$file")
    size=${name#quantum-demos-}
    size=${size%.png}
    drawn=$(png_facts "$file")
    expect_equal "format and size of the drawn $name" "${drawn% *}" "PNG $size $size"
    expect_equal "pixels of assets/icons/$name (run 'make icons' after changing the generator)" \
        "$(png_facts "$committed/$name")" "$drawn"
done
finish
