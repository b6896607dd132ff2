#!/usr/bin/env bash
# Builds the C libraries the browser build links (Box2D) from their Debian source packages with
# emscripten, into PREFIX (default build/web-deps). The archive is the machine's own: its apt
# sources, turned into source entries in a temporary list that apt reads only through -o
# options and that is removed afterwards. Nothing prebuilt is downloaded.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${1:-$root/build/web-deps}"
packages=(box2d)

stamp="$prefix/.built-${packages[*]}"
[ -f "$stamp" ] && exit 0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/src"
: >"$work/sources.list"
# The same archives the machine installs from, as source entries.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$work/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$work/parts/$(basename "$f")"
done
apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=1")
apt-get "${apt_opts[@]}" -qq update
(cd "$work/src" && apt-get "${apt_opts[@]}" -qq source --download-only "${packages[@]}" >/dev/null)

for p in "${packages[@]}"; do
    dsc="$(ls "$work/src/${p}"_*.dsc | head -n1)"
    dpkg-source --no-check -x "$dsc" "$work/src/$p" >/dev/null
done

# Box2D: the library only, size-tuned like the game.
emcmake cmake -S "$work/src/box2d" -B "$work/build/box2d" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF -DCMAKE_CXX_FLAGS="-Oz -flto" >/dev/null
cmake --build "$work/build/box2d" -j"$(nproc)" >/dev/null
cmake --install "$work/build/box2d" >/dev/null
touch "$stamp"
