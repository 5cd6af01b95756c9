# SPDX-License-Identifier: MIT
# Fills in a translated manual page's @VARIABLES@ at build time, as
# configure_file does the English page's.
#   cmake -DIN=<page>.in -DOUT=<page> -DPROJECT_VERSION=... -DTGW_FULL_DATADIR=... -P configure_page.cmake
configure_file(${IN} ${OUT} @ONLY)
