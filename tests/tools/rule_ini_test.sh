#!/usr/bin/env bash
# rule_ini_test.sh BUILD_DIR INSTALL_DIR CMAKE: the rules text lies in the program folder as the rules
# window reads it (GBK, CRLF lines, naming what the practice table plays), and an install of the
# client carries the same bytes.
set -uo pipefail
build=$1
rules=$build/src/app/rule.ini
fail() { echo "FAIL: $*"; exit 1; }
[ -s "$rules" ] || fail "no rule.ini in the program folder"
text=$(iconv -f GBK -t UTF-8 "$rules") || fail "rule.ini is not GBK"
[ "$(grep -c $'\r$' "$rules")" -eq "$(wc -l < "$rules")" ] || fail "a line of rule.ini does not end in CRLF"
for word in 换三张 定缺 碰 杠 胡牌后 封顶 自摸 点炮 花猪; do
  grep -q "$word" <<< "$text" || fail "rule.ini does not mention $word"
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$3" --install "$build" --component client --prefix "$tmp" > /dev/null || fail "the install failed"
cmp -s "$rules" "$tmp/$2/rule.ini" || fail "the install has no rule.ini, or another one"
echo "PASS"
