#!/usr/bin/env bash
# Installs the program as the package does (prefix /usr, staged) and checks the documents that go with it:
# the copyright file against LICENSE, the compressed changelog and manual page, the manual's list of files
# against what is installed, the software-centre metadata with appstreamcli, and that the package, the
# changelog and the metadata name the same release.
# Usage: check_documents.sh BUILD_DIR
source "$(dirname "$0")/common.sh"
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

root="$work/root"
if ! DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1; then
    fail "install failed: $(cat "$work/install.log")"
    finish
fi
docs="$root/usr/share/doc/quantum-demos"
page="$root/usr/share/man/man1/quantum-demos.1.gz"

# Compressed as `gzip -9n` does: no file name and no time in the header, so that builds are reproducible.
for file in "$docs/changelog.gz" "$page"; do
    gzip -t "$file" || fail "$file is not a valid gzip file"
    expect_equal "gzip header of $(basename "$file") (magic, method, flags, time)" \
        "$(od -An -tx1 -N8 "$file" | xargs)" "1f 8b 08 00 00 00 00 00"
done

# The machine-readable copyright names the holder of LICENSE and carries its text: a paragraph of lines
# indented by one space, with " ." for an empty line.
copyright="$docs/copyright"
expect_equal "format line of the copyright file" "$(head -n 1 "$copyright")" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
expect_equal "Copyright field" "$(sed -n 's/^Copyright: //p' "$copyright")" \
    "$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")"
expect_equal "Files and License fields" "$(grep -E '^(Files|License):' "$copyright")" \
    "$(printf 'Files: *\nLicense: Expat\nLicense: Expat')"
license_text=$(awk 'text && /^ / { line = substr($0, 2); print (line == "." ? "" : line); next }
                    { text = 0 } /^License: / { text = 1 }' "$copyright")
expect_equal "license text in the copyright file" "$license_text" \
    "$(awk 'holder && body { print; next } holder && /^$/ { body = 1 } /^Copyright \(c\) / { holder = 1 }' \
        "$source_dir/LICENSE")"

# One release, named alike by the package, the newest changelog entry and the newest metadata release.
metainfos=("$root"/usr/share/metainfo/*)
expect_equal "metadata files" "${#metainfos[@]}" 1
metainfo=${metainfos[0]}
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
[ -n "$version" ] || fail "no package version in CPackConfig.cmake"
expect_equal "version of the newest changelog entry" \
    "$(zcat "$docs/changelog.gz" | sed -n '1s/^quantum-demos (\([^)]*\)) .*/\1/p')" "$version"
expect_equal "version of the newest release in the metadata" \
    "$(sed -n '/<release /{s/.*version="\([^"]*\)".*/\1/p;q}' "$metainfo")" "$version"

# The metadata is valid without network access (a warning fails too), alone and as installed:
# validating the tree also checks that the file is named after its id and that the desktop entry it
# launches is installed. Hints (I:) may remain: the releases' validators know different tags (Debian 12's
# does not know <developer>, which Debian 13's asks for).
# The project has no web site, so the metadata names no homepage: Debian 13's validator warns of that
# (url-homepage-missing) and of nothing else; any other error or warning fails.
appstream_check() { # subcommand path
    local report
    if ! report=$(appstreamcli "$1" --no-net "$2" 2>&1); then
        local other
        other=$(grep -E '^[[:space:]]*[EW]: ' <<<"$report" | grep -v 'url-homepage-missing' || true)
        if [ -n "$other" ] || ! grep -qE '^[[:space:]]*W: .*url-homepage-missing' <<<"$report"; then
            fail "appstreamcli $1 rejects $2: $report"
        fi
    fi
    echo "$report"
}
appstream_check validate "$metainfo"
appstream_check validate-tree "$root"

# The manual page renders without a warning at usual terminal widths.
for width in 80 60; do
    warnings=$(MANWIDTH=$width man --warnings -l "$page" 2>&1 >"$work/page.txt") || fail "man cannot render the page"
    expect_equal "warnings from man at width $width" "$warnings" ""
done
grep -q '^NAME$' "$work/page.txt" || fail "the rendered page has no NAME section"
# Its FILES section lists paths (a trailing / for a folder, * for any name): each matches something
# installed, and every installed file falls under one of them.
mapfile -t listed < <(sed -n '/^FILES$/,/^[A-Z]/p' "$work/page.txt" | sed -n 's|^ \{7\}\(/[^ ]*\)$|\1|p')
[ "${#listed[@]}" -gt 0 ] || fail "the manual lists no files"
for path in "${listed[@]}"; do
    compgen -G "$root$path" >/dev/null || fail "the manual lists $path, which is not installed"
done
while read -r file; do
    covered=0
    for path in "${listed[@]}"; do
        # shellcheck disable=SC2053  # a listed path is a pattern
        if [[ "$path" == */ && "/$file" == "$path"* ]] || [[ "/$file" == $path ]]; then covered=1; fi
    done
    [ "$covered" -eq 1 ] || fail "the manual's FILES section does not list /$file"
done < <(files_under "$root")
finish
