#!/usr/bin/env bash
# Installs every Debian package that building, testing and benchmarking need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev
  libsqlite3-dev sqlite3
  libcurl4-openssl-dev
  openssl
  python3-pyftpdlib python3-openssl python3-cryptography
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core
  qt6-translations-l10n
  fonts-liberation poppler-utils
  postgresql libqt6sql6-psql libqt6sql6-odbc odbc-postgresql unixodbc
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests start PostgreSQL servers of their own, which refuse to run as
# root: under root they run as this unprivileged system user.
if [ "$(id -u)" -eq 0 ] && ! getent passwd korva-pgtest >/dev/null; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin korva-pgtest
fi
