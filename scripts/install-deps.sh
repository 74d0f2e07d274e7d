#!/usr/bin/env bash
# Installs the build and run dependencies from Debian's packages, skipping what is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev
  # The local game server: Qt HTTP Server (its CMake package needs the WebSockets one), and
  # GStreamer's tools, which make its clips at build time.
  qt6-httpserver-dev qt6-websockets-dev gstreamer1.0-tools
  gstreamer1.0-plugins-good gstreamer1.0-libav
  nlohmann-json3-dev libpugixml-dev libssl-dev
  # The linker the build uses when present (QX_LLD).
  lld
  # The phones' toolchain: clang with libc++ (scripts/check-libcxx.sh, scripts/run-tests-clang.sh).
  clang-16 libc++-16-dev libc++abi-16-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Fonts of the translated texts: Latin and Cyrillic (DejaVu), Chinese and Korean (Noto CJK);
  # emoji in player texts by fallback (Noto Color Emoji).
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-cjk fonts-noto-color-emoji
)

missing=()
for p in "${packages[@]}"; do
  case "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" in
    *"install ok installed"*) ;;
    *) missing+=("$p") ;;
  esac
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
