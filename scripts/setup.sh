#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Trambel needs.
# Quick when everything is there already.
set -euo pipefail
PACKAGES=(
  g++ cmake pkgconf libgtest-dev lld
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-mysql
  xvfb xauth fonts-dejavu-core poppler-utils
  mariadb-server odbc-mariadb unixodbc unixodbc-dev
  pxlib-dev python3
  # hub transfer: HTTP/FTP client, ZIP with password, and the test servers
  # (FTP, HTTP proxy, FTP proxy, the certificate of the https stand-in)
  libcurl4-openssl-dev libzip-dev zip unzip
  python3-pyftpdlib tinyproxy ftp-proxy openssl
)
# Reports, printing and barcodes: zint, libcups and a CUPS server for the
# printing tests, zbar to read barcodes back, Liberation fonts for "Arial".
PACKAGES+=(libzint-dev libcups2-dev cups zbar-tools fonts-liberation2)
# Qt's own texts in German (context menus, "Strg+" in shortcuts).
PACKAGES+=(qt6-translations-l10n)
# Unicode UPPER and LOWER for SQLite connections; the imports' rows written
# on the connections' own handles.
PACKAGES+=(libsqlite3-dev libmariadb-dev)
# Partner files: dBase tables (shapelib), read back in the tests with
# dbfread; the partner invoice workbooks (.xls read by FreeXL, .xlsx written
# by libxlsxwriter) and their test tools; an SMTP server for the mail tests.
PACKAGES+=(libshp-dev python3-dbfread python3-aiosmtpd libfreexl-dev libxlsxwriter-dev python3-xlwt xlsx2csv)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
