#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing;
# extra package names given as arguments are installed with them.
set -euo pipefail
packages=(cmake make g++ dpkg-dev file pkg-config libfltk1.3-dev fluid freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev
          libgl1-mesa-dri fonts-urw-base35 libgtest-dev libbenchmark-dev xvfb xauth x11-utils xdotool imagemagick openbox
          libxtst-dev zlib1g-dev libpng-dev desktop-file-utils "$@")
# The translation tools: msgfmt compiles the catalogues, xgettext, msgmerge and msgcmp keep them complete.
packages+=(gettext)
# The checkers of the package, its manual page and its software-centre metadata.
packages+=(lintian appstream man-db)
# The French catalogue's tests run under fr_FR.UTF-8, generated from the locales package's sources.
packages+=(locales)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Newer C libraries ignore LANGUAGE under the C locales, so a French session needs its locale generated.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; then
    echo "Generating the fr_FR.UTF-8 locale"
    $sudo localedef -i fr_FR -c -f UTF-8 fr_FR.UTF-8 || true
fi
