#!/usr/bin/env bash
# write_gbk_ini.sh IN OUT: a text file of the program folder (chat.ini, rule.ini) as the client
# reads it, GBK with CRLF lines, from its UTF-8 source. OUT is replaced whole, never left half
# written: a character GBK lacks fails the build and leaves OUT as it was.
set -euo pipefail
tmp=$(mktemp "$2.XXXXXX")
trap 'rm -f "$tmp"' EXIT
sed 's/$/\r/' "$1" | iconv -f UTF-8 -t GBK > "$tmp"
chmod 644 "$tmp"
mv -f "$tmp" "$2"
