#!/usr/bin/env bash
# Runs a command in a new minimal Debian root, as on a freshly installed machine:
#   tools/fresh-root.sh [--share DIR] [--no-clone] SUITE COMMAND
# SUITE is bookworm (Debian 12) or trixie (Debian 13). The root is made with mmdebstrap (variant minbase,
# plus make) from the mirror this machine's apt uses; this checkout's committed HEAD is cloned to /src
# (unless --no-clone), and COMMAND runs there as root with bash, with /proc, /dev and a tmpfs on /tmp
# mounted. --share DIR is bind-mounted at /srv/share. Every mount and the root itself are removed on
# every way out.
# Exit status: COMMAND's; 75 when the root could not be made (the package registry cannot be reached).
set -euo pipefail

usage() {
    echo "usage: $0 [--share DIR] [--no-clone] bookworm|trixie COMMAND" >&2
    exit 2
}

share="" clone=1
while [ $# -gt 0 ]; do
    case $1 in
    --share) [ $# -ge 2 ] || usage; share=$(realpath "$2"); shift 2 ;;
    --no-clone) clone=0; shift ;;
    -*) usage ;;
    *) break ;;
    esac
done
[ $# -eq 2 ] || usage
suite=$1 command=$2
case $suite in bookworm | trixie) ;; *) usage ;; esac
checkout=$(cd "$(dirname "$0")/.." && pwd)

cannot_make_root() {
    echo "fresh-root: cannot make a $suite root: $*" >&2
    exit 75
}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if ! command -v mmdebstrap >/dev/null; then
    { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
        --no-install-recommends mmdebstrap; } >/dev/null 2>&1 || cannot_make_root "mmdebstrap cannot be installed"
fi

# The mirror that serves this machine's own release; it serves the other suite too.
host_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null |
    awk -v release="$host_release" '$2 == release { print $1; exit }')
[ -n "$mirror" ] || cannot_make_root "no apt source for $host_release in this machine's apt configuration"

root=$(mktemp -d "${TMPDIR:-/var/tmp}/fresh-$suite.XXXXXX")

mounts_under_root() {
    findmnt -rn -o TARGET | awk -v root="$root" 'index($0, root "/") == 1' | sort -r
}

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    # Processes still running inside the root (a test's X server, the program) hold its mounts.
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" == "$root" ] && kill -9 "$pid" 2>/dev/null
    done
    local target
    for target in $(mounts_under_root); do
        $sudo umount "$target" 2>/dev/null || $sudo umount -l "$target" 2>/dev/null || true
    done
    if [ -n "$(mounts_under_root)" ]; then
        echo "fresh-root: mounts remain under $root; it is left in place" >&2
    else
        # --one-file-system keeps rm out of anything that could still be mounted in there.
        $sudo rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "fresh-root: making a minimal $suite root from $mirror"
if ! $sudo mmdebstrap --quiet --variant=minbase --include=make "$suite" "$root" \
    "deb $mirror $suite main" >"$root.log" 2>&1; then
    tail -5 "$root.log" >&2
    rm -f "$root.log"
    cannot_make_root "mmdebstrap failed (is the package registry reachable?)"
fi
rm -f "$root.log"

$sudo cp /etc/resolv.conf "$root/etc/resolv.conf"
$sudo mount -t proc proc "$root/proc"
$sudo mount --rbind /dev "$root/dev"
$sudo mount --make-rslave "$root/dev"
$sudo mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
if [ -n "$share" ]; then
    $sudo mkdir -p "$root/srv/share"
    $sudo mount --bind "$share" "$root/srv/share"
fi
workdir=/
if [ "$clone" -eq 1 ]; then
    git clone -q --no-hardlinks "$checkout" "$root/src"
    workdir=/src
fi

$sudo env -i HOME=/root LANG=C.UTF-8 TERM=dumb CI="${CI:-}" DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    chroot "$root" /bin/bash -c "cd $workdir && $command" || {
    status=$?
    # 75 is kept for a root that could not be made.
    [ "$status" -eq 75 ] && exit 1
    exit "$status"
}
