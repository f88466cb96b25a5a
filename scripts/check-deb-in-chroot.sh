#!/usr/bin/env bash
# Installs a Debian package of the program into a fresh Debian 12 chroot with
# apt-get and starts it there offscreen with a project (a check by hand; it
# needs root, debootstrap and the Debian mirror, so CI does not run it):
#   scripts/check-deb-in-chroot.sh build/package/glennary_*.deb [CHROOT-DIR]
# A CHROOT-DIR made by an earlier run is used again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
root=${2:-/tmp/glennary-chroot}
if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
  printf '%s\n' "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main" > "$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
cp "$top/examples/sample.wmq" "$root/tmp/my show.wmq"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")"
chroot "$root" sh -c '
  export HOME=$(mktemp -d) QT_QPA_PLATFORM=offscreen
  export XDG_RUNTIME_DIR=$HOME/run; mkdir -m 700 "$XDG_RUNTIME_DIR"
  log=$HOME/.cache/glennary/qfu.log
  glennary "/tmp/my show.wmq" >/dev/null 2>&1 & pid=$!
  for i in $(seq 60); do grep -qs "Open project file" "$log" && break; sleep 0.5; done
  kill -TERM $pid; wait $pid
  grep -q "Content Folder: /usr/share/glennary" "$log" && grep -q "Open project file: /tmp/my show.wmq" "$log" &&
    echo "check-deb-in-chroot: installed, started, opened the project" || { cat "$log"; exit 1; }'
