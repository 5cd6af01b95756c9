# SPDX-License-Identifier: MIT
# Installs the Debian packages named in the arguments that are missing; root
# or sudo. Sourced by the play and test commands.
install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(cmake g++ make gettext po4a qt6-base-dev libx11-dev libxcb1-dev libxcb-shape0-dev libxcb-shm0-dev pkg-config)
