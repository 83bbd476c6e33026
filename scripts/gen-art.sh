#!/bin/sh
# Draws the gadget's artwork into resources/art/.
#
#   scripts/gen-art.sh
#
# Everything is drawn from shapes with ImageMagick (no fonts): each picture is
# painted 8x larger and box-filtered down, which gives clean anti-aliasing.
# Every picture the code picks by the display's scale is rendered for 100, 125,
# 150, 175 and 200 %: NAME.EXT at 100 %, NAME@125.EXT and so on above it, each
# shrunk from the same large drawing to its own size, so that no scale is a
# stretched copy of another. Pixel sizes round half up (251 px at 150 % is 377).
# ICO and BMP files are written by the small Python helper at the end so that
# their layout is exact: ICO entries are 32 bpp BITMAPINFOHEADER images with
# alpha plus an AND mask, BMPs are 32 bpp BI_RGB bottom-up.
# PNGOPT and JPGOPT hold several options and are expanded unquoted on purpose.
# shellcheck disable=SC2086
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../resources/art"
IM=convert
[ -x /usr/bin/convert ] && IM=/usr/bin/convert
PY=python3
[ -x /usr/bin/python3 ] && PY=/usr/bin/python3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# ---------------------------------------------------------------- palette
SKY_TOP='#F7FBFF'      # panel gradient, top
SKY_LOW='#DCEDFF'      # panel gradient, above the bottom bar
BAR='#CFE3F8'          # bottom bar, y >= 142; the switch bitmaps sit on it
BAR_EDGE='#AFCFF0'
BLUE_HI='#5AB0FF'      # glyph / key-cap gradient
BLUE_LO='#0A62CC'
BLUE_DEEP='#0A4EA6'
VIOLET='#8A86FF'
VIOLET_LO='#5F5AE6'

PNGOPT='-strip -define png:exclude-chunks=date,time'
JPGOPT='-strip -quality 90 -sampling-factor 1x1 -interlace none'

SCALES='100 125 150 175 200'

# shrink BIG W H OUT: box-filter a large drawing down to W x H (keeps alpha)
shrink() {
    $IM "$1" -filter Box -resize "${2}x${3}!" $PNGOPT "PNG32:$4"
}

# px N: N design pixels at the scale being rendered ($S percent)
px() {
    echo $((($1 * S + 50) / 100))
}

# band Y0 Y1 W: MVG for the full-width rows of design rows Y0 <= y < Y1
band() {
    echo "rectangle 0,$(px "$1") $(($3 - 1)),$(($(px "$2") - 1))"
}

# gradfill W H TOP BOTTOM MVG OUT: vertical gradient clipped to the MVG shape
gradfill() {
    $IM -size "$1x$2" "gradient:$3-$4" \
        \( -size "$1x$2" xc:none -fill white -draw "$5" \) \
        -compose DstIn -composite $PNGOPT "PNG32:$6"
}

# ---------------------------------------------------------------- glyphs
# All glyph shapes are drawn on a 128-unit square (8x a 16 px icon).

# Two beamed eighth notes.
NOTE_MVG='translate 38,96 rotate -22 ellipse 0,0 20,14 0,360 rotate 22 translate -38,-96
          translate 94,84 rotate -22 ellipse 0,0 20,14 0,360 rotate 22 translate -94,-84
          rectangle 45,26 55,94  rectangle 101,14 111,82
          polygon 45,22 111,8 111,30 45,44'

# glyph NAME MVG [WHITE_MVG]: the large drawing of a blue 16 px glyph with a
# darker rim and optional white details on top (without them an off-canvas
# point is drawn instead).
glyph() {
    gradfill 128 128 "$BLUE_HI" "$BLUE_LO" "$2" "$tmp/$1_fill.png"
    $IM -size 128x128 xc:none -fill none -stroke "$BLUE_DEEP" -strokewidth 6 \
        -draw "$2" "$tmp/$1_fill.png" -compose Over -composite \
        -stroke none -fill white -draw "${3:-point -9,-9}" \
        $PNGOPT "PNG32:$tmp/$1_big.png"
}

glyph icon_note "$NOTE_MVG"

glyph icon_keyboard 'roundrectangle 4,28 124,104 16,16' \
    'roundrectangle 18,42 34,56 3,3 roundrectangle 42,42 58,56 3,3
           roundrectangle 66,42 82,56 3,3 roundrectangle 90,42 110,56 3,3
           roundrectangle 26,62 42,76 3,3 roundrectangle 50,62 66,76 3,3
           roundrectangle 74,62 90,76 3,3 roundrectangle 96,62 110,76 3,3
           roundrectangle 34,82 94,94 3,3'

glyph icon_menu 'roundrectangle 12,18 116,38 10,10 roundrectangle 12,54 116,74 10,10
                 roundrectangle 12,90 116,110 10,10'

glyph icon_back 'polygon 8,64 60,14 60,44 118,44 118,84 60,84 60,114'

glyph icon_info 'circle 64,64 64,4' 'circle 64,34 64,45 roundrectangle 55,54 73,100 5,5'

# ---------------------------------------------------------------- the logo
# A blue key cap with a white pair of notes on its face; drawn on 384 units.
gradfill 384 384 "$BLUE_HI" "$BLUE_LO" 'roundrectangle 20,12 364,340 72,72' "$tmp/cap_top.png"
$IM -size 384x384 xc:none \
    -fill '#08408A' -draw 'roundrectangle 20,40 364,372 72,72' \
    "$tmp/cap_top.png" -compose Over -composite \
    -fill '#FFFFFF38' -draw 'roundrectangle 56,34 328,150 56,56' \
    -stroke '#FFFFFF60' -strokewidth 6 -fill none -draw 'roundrectangle 26,18 358,334 66,66' \
    \( -size 128x128 xc:none -fill white -draw "$NOTE_MVG" -resize 240x240 \) \
    -geometry +62+58 -compose Over -composite \
    $PNGOPT "PNG32:$tmp/logo_big.png"
# app.ico: 16 24 32 48; tray.ico: 16 20 24 32 40; logo.ico at each scale: 24 30 36 42 48
for s in 16 20 24 30 32 36 40 42 48; do
    $IM "$tmp/logo_big.png" -filter Box -resize "${s}x${s}!" $PNGOPT "PNG32:$tmp/logo_$s.png"
done

# ---------------------------------------------------------------- popup glyphs
# "A" -> translate: a blue card with an A and a violet card with a stroke glyph.
gradfill 192 192 "$BLUE_HI" "$BLUE_LO" 'roundrectangle 4,4 120,120 24,24' "$tmp/tr_a.png"
gradfill 192 192 "$VIOLET" "$VIOLET_LO" 'roundrectangle 92,80 188,188 22,22' "$tmp/tr_b.png"
$IM "$tmp/tr_a.png" -fill white \
    -draw 'polygon 22,98 42,16 62,16 82,98 64,98 59,78 45,78 40,98' \
    -fill "$BLUE_LO" -draw 'polygon 46,64 58,64 52,36' \
    \( -size 192x192 xc:none -fill white -draw 'roundrectangle 84,72 196,196 28,28' \) \
    -compose DstOut -composite \
    "$tmp/tr_b.png" -compose Over -composite \
    -stroke white -strokewidth 10 -fill none \
    -draw 'stroke-linecap round line 138,96 142,106 line 110,116 170,116
           line 122,128 166,174 line 158,128 114,174' \
    $PNGOPT "PNG32:$tmp/popup_translate_big.png"

# Move: a four-way arrow on a soft disc.
$IM -size 192x192 xc:none -fill '#D7E9FF' -stroke '#9CC3F2' -strokewidth 6 \
    -draw 'circle 96,96 96,8' "$tmp/drag_bg.png"
gradfill 192 192 "$BLUE_HI" "$BLUE_LO" \
    'polygon 96,22 124,54 106,54 106,86 138,86 138,68 170,96 138,124 138,106 106,106
             106,138 124,138 96,170 68,138 86,138 86,106 54,106 54,124 22,96 54,68
             54,86 86,86 86,54 68,54' "$tmp/drag_fg.png"
$IM "$tmp/drag_bg.png" "$tmp/drag_fg.png" -compose Over -composite \
    $PNGOPT "PNG32:$tmp/popup_drag_big.png"

# ---------------------------------------------------------------- slide switch drawings
# Track: a recessed pill.  The knob bitmaps show the part of the track beneath
# them with the thumb on it, so they blend into the track wherever they stop:
# the knob's left edge sits on track column 0 (unpinned), 1 (at start) or 30
# (pinned).  Everything is drawn 8x and shrunk, on the bottom bar's colour as
# it comes out of background.jpg, so the opaque bitmaps leave no visible seam.
gradfill 504 128 '#D4E4F6' '#F6FAFF' 'roundrectangle 2,2 501,125 62,62' "$tmp/track_in.png"
$IM -size 504x128 xc:none -fill '#9DBFE6' -draw 'roundrectangle 0,0 503,127 64,64' \
    "$tmp/track_in.png" -geometry +0+0 -compose Over -composite \
    -fill none -stroke '#FFFFFF80' -strokewidth 4 -draw 'roundrectangle 20,100 484,110 5,5' \
    $PNGOPT "PNG32:$tmp/track_big.png"

thumb() {   # thumb OUT TOP BOTTOM RIM GRIP
    gradfill 176 112 "$2" "$3" 'roundrectangle 4,4 171,107 52,52' "$tmp/thumb_fill.png"
    $IM -size 176x112 xc:none -fill '#00000022' -draw 'roundrectangle 4,10 171,111 52,52' \
        "$tmp/thumb_fill.png" -compose Over -composite \
        -fill none -stroke "$4" -strokewidth 6 -draw 'roundrectangle 4,4 171,107 52,52' \
        -stroke "$5" -strokewidth 8 -draw 'line 72,36 72,76 line 88,36 88,76 line 104,36 104,76' \
        $PNGOPT "PNG32:$1"
}
thumb "$tmp/thumb_off.png" '#FFFFFF' '#CDD4DD' '#8F9BAB' '#A7B1BF'
thumb "$tmp/thumb_on.png"  "$BLUE_HI" "$BLUE_LO" "$BLUE_DEEP" '#FFFFFFC0'

# ---------------------------------------------------------------- each scale
# The sizes and positions below are design pixels, turned into the scale's
# pixels by px; the large drawings stay the same at every scale.
CROSS='stroke-linecap round line 88,52 136,108 line 136,52 88,108'
close_face() {   # close_face OUT PILL_FILL PILL_STROKE CROSS_COLOUR SHIFT
    $IM -size 224x160 xc:none \
        -fill "$2" -stroke "$3" -strokewidth 6 -draw 'roundrectangle 8,8 216,152 56,56' \
        -stroke "$4" -strokewidth 18 -fill none -draw "$CROSS" \
        -filter Box -resize "$(px 28)x$(px 20)!" \
        -background none -gravity northwest -splice "$(px "$5")x$(px "$5")" -crop "$(px 28)x$(px 20)+0+0" +repage \
        $PNGOPT "PNG32:$out/$1"
}

slice() {   # slice OUT WIDTH TRACK_COLUMN [THUMB THUMB_COLUMN] (track columns)
    $IM -size "$(($2 * 8))x128" "xc:$BAR_JPG" \
        "$tmp/track_big.png" -geometry "-$(($3 * 8))+0" -compose Over -composite \
        ${4:+"$4" -geometry "+$(((${5:-0} - $3) * 8))+8" -compose Over -composite} \
        -filter Box -resize "$(px "$2")x$(px 16)!" $PNGOPT "PNG32:$1"
}

waves=$(awk 'BEGIN {
    for (k = 0; k < 3; k++) {
        printf "path '\''M";
        for (x = -8; x <= 2016; x += 16) {
            y = 700 + k * 56 + (46 - k * 10) * sin(x / (260 + k * 70) + k * 1.7) \
                * (0.55 + 0.45 * sin(x / 900 + k));
            printf " %d,%d", x, y;
        }
        printf "'\'' ";
    } }')
keys=$(awk 'BEGIN {
    for (i = 0; i < 8; i++) {          # fades in and out along the row
        x = 904 + i * 96; y = 72 + (i % 2) * 12; a = 0.65 * sin(3.14159 * (i + 0.5) / 8);
        printf "fill rgba(255,255,255,%.2f) stroke rgba(170,205,244,%.2f) ", a, a;
        printf "roundrectangle %d,%d %d,%d 14,14 ", x, y, x + 76, y + 72;
    } }')

for S in $SCALES; do
    at=""
    [ "$S" = 100 ] || at="@$S"
    W=$(px 251)

    for g in icon_note icon_keyboard icon_menu icon_back icon_info; do
        shrink "$tmp/${g}_big.png" "$(px 16)" "$(px 16)" "$tmp/$g$at.png"
    done
    for g in popup_translate popup_drag; do
        shrink "$tmp/${g}_big.png" "$(px 24)" "$(px 24)" "$tmp/$g$at.png"
    done

    # Close button: 28 x 20 faces, a quiet x, a red pill when hovered, a darker
    # pill pressed.
    close_face "close_normal$at.png"  '#FFFFFF55' '#FFFFFF00' '#4F7DB3' 0
    close_face "close_hover$at.png"   '#E8474C'   '#C9363B'   '#FFFFFF' 0
    close_face "close_pressed$at.png" '#B42A2F'   '#8E1F24'   '#F2D6D7' 1

    # Main panel, 251 x 171: a pale sky gradient, a faint row of key caps near
    # the top, soft sound waves through the middle, and a flat bar below y = 140.
    $IM -size 2008x1120 "gradient:$SKY_TOP-$SKY_LOW" \
        \( -size 2008x1120 radial-gradient:'#FFFFFFB0'-'#FFFFFF00' -geometry -700-560 \) \
        -compose Over -composite \
        -fill none -stroke '#FFFFFFB0' -strokewidth 10 -draw "$waves" \
        -stroke '#BBD8F7' -strokewidth 5 -draw "translate 0,16 $waves" \
        -strokewidth 5 -draw "$keys" \
        -filter Box -resize "${W}x$(px 140)!" $PNGOPT "PNG32:$tmp/sky.png"
    $IM -size "${W}x$(px 171)" "xc:$BAR" "$tmp/sky.png" -geometry +0+0 -compose Over -composite \
        -fill "$BAR_EDGE" -draw "$(band 140 141 "$W")" \
        -fill '#EAF4FE' -draw "$(band 141 142 "$W")" \
        $JPGOPT "$out/background$at.jpg"

    # Translation popup title strip, 251 x 41: ends in the result strip's colour.
    $IM -size "${W}x$(px 41)" gradient:'#EAF2FF'-'#C9DDFE' \
        -fill '#FFFFFFB0' -draw "$(band 0 1 "$W")" \
        \( -size 2008x328 xc:none -fill none -stroke '#FFFFFF70' -strokewidth 8 \
           -draw "path 'M -8,220 C 400,120 700,300 1100,190 S 1700,110 2016,210'" \
           -filter Box -resize "${W}x$(px 41)!" \) -compose Over -composite \
        $JPGOPT "$out/title_strip$at.jpg"

    # About picture, 96 x 96: the logo on a soft glow with a few floating notes.
    $IM -size "$(px 96)x$(px 96)" radial-gradient:'#FFFFFF'-'#CFE4FB' \
        \( "$tmp/logo_big.png" -filter Box -resize "$(px 58)x$(px 58)!" -background '#0A4EA6' \
           -shadow "35x$(px 3)+0+$(px 2)" \) \
        -geometry "+$(px 15)+$(px 21)" -compose Over -composite \
        \( "$tmp/logo_big.png" -filter Box -resize "$(px 58)x$(px 58)!" \) \
        -geometry "+$(px 19)+$(px 19)" -compose Over -composite \
        \( -size 128x128 xc:none -fill "$VIOLET" -draw "$NOTE_MVG" -filter Box -resize "$(px 18)x$(px 18)!" \) \
        -geometry "+$(px 72)+$(px 8)" -compose Over -composite \
        \( -size 128x128 xc:none -fill "$BLUE_HI" -draw "$NOTE_MVG" -filter Box -resize "$(px 13)x$(px 13)!" \) \
        -geometry "+$(px 6)+$(px 10)" -compose Over -composite \
        $JPGOPT "$out/about$at.jpg"

    # Slide switch, on the bar's colour of this scale's background.
    BAR_JPG=$($IM "$out/background$at.jpg" -crop "1x1+$(px 125)+$(px 155)" -format '%[pixel:p]' info:)
    slice "$tmp/track$at.png"      63 0
    slice "$tmp/knob_left$at.png"  36 0  "$tmp/thumb_off.png" 1
    slice "$tmp/knob$at.png"       36 1  "$tmp/thumb_off.png" 2
    slice "$tmp/knob_right$at.png" 36 30 "$tmp/thumb_on.png"  40

    [ "$S" = 100 ] || cp "$tmp/logo_$(px 24).png" "$tmp/logo$at.png"
done
cp "$tmp/logo_24.png" "$tmp/logo.png"
# ---------------------------------------------------------------- ICO and BMP
"$PY" - "$IM" "$tmp" "$out" $SCALES <<'PY'
"""Writes 32 bpp ICO and BMP files from the PNG drawings."""
import struct
import subprocess
import sys

im, tmp, out = sys.argv[1:4]
scales = sys.argv[4:]


def pixels(png):
    """(width, height, rows of RGBA bytes, top row first)."""
    w, h = (int(v) for v in subprocess.run(
        [im, png, "-format", "%w %h", "info:"], check=True, capture_output=True,
        text=True).stdout.split())
    raw = subprocess.run([im, png, "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    assert len(raw) == w * h * 4, png
    return w, h, [raw[y * w * 4:(y + 1) * w * 4] for y in range(h)]


def bgra(row, opaque=False):
    px = bytearray()
    for i in range(0, len(row), 4):
        r, g, b, a = row[i:i + 4]
        px += bytes((b, g, r, 255 if opaque else a))
    return bytes(px)


def dib(w, h, rows, ico):
    """BITMAPINFOHEADER + bottom-up pixels (+ AND mask for icons)."""
    xor = b"".join(bgra(r, opaque=not ico) for r in reversed(rows))
    mask = b""
    if ico:
        stride = (w + 31) // 32 * 4
        for r in reversed(rows):
            bits = bytearray(stride)
            for x in range(w):
                if r[x * 4 + 3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(bits)
    head = struct.pack("<IiiHHIIiiII", 40, w, h * 2 if ico else h, 1, 32, 0,
                       len(xor) + len(mask), 2835, 2835, 0, 0)
    return head + xor + mask


def write_ico(name, pngs):
    decoded = [pixels(p) for p in pngs]
    images = [dib(w, h, rows, ico=True) for w, h, rows in decoded]
    offset = 6 + 16 * len(images)
    blob = struct.pack("<HHH", 0, 1, len(images))
    for (w, h, _), data in zip(decoded, images):
        blob += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open("%s/%s" % (out, name), "wb") as fh:
        fh.write(blob + b"".join(images))


def write_bmp(name, png):
    w, h, rows = pixels(png)
    data = dib(w, h, rows, ico=False)
    with open("%s/%s" % (out, name), "wb") as fh:
        fh.write(b"BM" + struct.pack("<IHHI", 14 + len(data), 0, 0, 54) + data)


# The tray asks for the small-icon size of the display: 16 px at 100 % up to
# 32 px at 200 %, 40 px at 250 %.
write_ico("tray.ico", [tmp + "/logo_%d.png" % s for s in (16, 20, 24, 32, 40)])
write_ico("app.ico", [tmp + "/logo_%d.png" % s for s in (16, 24, 32, 48)])
for at in ["" if s == "100" else "@" + s for s in scales]:
    for name in ("logo", "icon_note", "icon_keyboard", "icon_menu", "icon_info", "icon_back",
                 "popup_translate", "popup_drag"):
        write_ico(name + at + ".ico", [tmp + "/" + name + at + ".png"])
    for name in ("knob", "knob_left", "knob_right", "track"):
        write_bmp(name + at + ".bmp", tmp + "/" + name + at + ".png")
PY

echo "artwork written to $(cd "$out" && pwd)"
