#!/usr/bin/env bash
# write_chat_ini.sh IN OUT: the quick phrases as the client reads chat.ini, GBK with CRLF lines.
set -euo pipefail
sed 's/$/\r/' "$1" | iconv -f UTF-8 -t GBK > "$2"
