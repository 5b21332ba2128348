#!/usr/bin/env bash
# Makes the GIF fixtures once, with ImageMagick and gifsicle, and beside each one the frames as
# those tools compose them (coalesced, cut to the extent of the frames, side by side in a PNG).
# The outputs are committed; run again only to change a fixture.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Each disposal over an opaque first frame; patches at columns that are not multiples of 8.
convert -size 40x30 xc:'#204060' -fill '#e0c020' -draw 'rectangle 5,5 34,24' \
  -fill '#10a010' -draw 'circle 20,15 20,8' -colors 8 "$tmp/base.gif"
convert -size 7x5 xc:red "$tmp/p2.gif"
convert -size 9x6 xc:'#ff00ff' -fill '#ffff00' -draw 'rectangle 2,1 6,4' "$tmp/p3.gif"
convert -size 10x7 xc:blue -fill white -draw 'point 9,6' "$tmp/p4.gif"
convert -size 6x4 xc:'#00ff00' -fill '#ff00ff' -draw 'point 0,0' "$tmp/p5.gif"
gifsicle --no-extensions -d10 -D1 "$tmp/base.gif" -D0 -p3,2 "$tmp/p2.gif" \
  -t '#FF00FF' -D2 -p13,5 "$tmp/p3.gif" --no-transparent -D3 -p21,9 "$tmp/p4.gif" \
  -t '#FF00FF' -D1 -p30,20 "$tmp/p5.gif" -S40x30 -o disposals.gif

# A local colour table on some frames; "-loop 3" is stored as a loop count of 2.
convert -size 20x12 xc:'#ff8000' "$tmp/l1.gif"
convert -size 20x12 gradient:'#000080-#80ffff' -colors 16 "$tmp/l2.gif"
convert -size 20x12 xc:'#800080' -fill yellow -draw 'line 0,0 19,11' "$tmp/l3.gif"
convert -delay 5 -dispose none "$tmp/l1.gif" "$tmp/l2.gif" "$tmp/l3.gif" -loop 3 local_tables.gif

# An interlaced frame of an odd height (every pass has rows), transparent, first in its GIF.
convert -size 23x37 gradient:'#ff0000-#0000ff' -colors 32 -fill '#00ff00' -draw 'rectangle 3,3 8,30' "$tmp/i1.gif"
convert -size 23x37 xc:'#ffffff' -fill '#000000' -draw 'line 0,36 22,0' "$tmp/i2.gif"
gifsicle --no-extensions -i -t '#00FF00' -d7 -D1 "$tmp/i1.gif" --no-transparent -p0,0 "$tmp/i2.gif" -o interlaced.gif

# Frames inside a larger logical screen: the GIF is only as large as its frames reach.
convert -size 40x30 xc:'#3060c0' "$tmp/o1.gif"
convert -size 12x15 xc:'#c03060' "$tmp/o2.gif"
gifsicle --no-extensions -D1 -p10,20 "$tmp/o1.gif" -p38,35 "$tmp/o2.gif" -S100x100 -o offsets.gif

for f in disposals local_tables interlaced; do
  # The extent of the frames, which is what the player calls the GIF's size.
  size=$(gifsicle --info "$f.gif" | awk '
    /^  \+ image/ { split($4, wh, "x"); x = 0; y = 0;
                    if ($5 == "at") { split($6, xy, ","); x = xy[1]; y = xy[2] }
                    if (x + wh[1] > W) W = x + wh[1]; if (y + wh[2] > H) H = y + wh[2] }
    END { print W "x" H }')
  convert "$f.gif" -coalesce -crop "$size+0+0" +repage +append "PNG32:$f.png"
done

# Coalescing would start from the background colour; the player's background is transparent,
# so these frames are laid by hand onto a clear canvas.
convert \( "offsets.gif[0]" -background none -flatten -crop 50x50+0+0 +repage \) \
  \( offsets.gif -background none -flatten -crop 50x50+0+0 +repage \) +append PNG32:offsets.png
