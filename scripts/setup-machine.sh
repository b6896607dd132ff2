#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian 12 machine. Safe to run again: it only
# installs packages that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev libbox2d-dev libtomlplusplus-dev
    libglfw3-dev libgles-dev libegl-dev libstb-dev libopenal-dev fonts-dejavu-core
    xvfb xauth espeak-ng libx11-dev libxtst-dev xdg-utils
    clang clang-format clang-tidy libclang-rt-14-dev
    emscripten dpkg-dev chromium fonttools lame webkit2gtk-driver firefox-esr
)
# Node and npm (the browser build's tools and tests) may come from elsewhere than Debian.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
