#!/usr/bin/env bash
# Writes a set of PNG pictures made by other programs, for olva_bench_png --files: photographs and drawn
# pictures converted by ImageMagick (RGB, RGBA, grey, grey with alpha, 16-bit, palettes of 192 and 16
# colours, interlaced, a wide flat diagram), and screenshots of a 1920 x 1080 desktop under Xvfb and openbox with ImageMagick's
# own windows on it (and xterm, xclock and xlogo where they are installed).
#   make_picture_set.sh FOLDER
set -euo pipefail
out=${1:?folder}
mkdir -p "$out"
cd "$out"

# Photographs and drawn pictures from ImageMagick's built-in images and generators.
convert -seed 7 -size 1600x1200 plasma:fractal -blur 0x1 photo-plasma.png
convert wizard: -resize 200% photo-wizard.png
convert rose: -resize 1000% photo-rose.png
convert logo: drawn-logo.png
convert logo: -transparent white drawn-logo-alpha.png
convert photo-plasma.png -colorspace Gray grey-plasma.png
convert drawn-logo-alpha.png -colorspace Gray grey-alpha-logo.png
convert photo-wizard.png -depth 16 -evaluate multiply 1.0001 deep-wizard.png
# 16-bit RGB photographs as the size test draws one, and larger.
convert -seed 7 -size 800x600 plasma:fractal -blur 0x1 -depth 16 deep-plasma.png
convert -seed 7 -size 1600x1200 plasma:fractal -blur 0x1 -depth 16 deep-plasma-large.png
convert photo-plasma.png -interlace PNG interlaced-plasma.png
convert drawn-logo.png -interlace PNG interlaced-logo.png
convert photo-plasma.png -colors 192 PNG8:palette-192-plasma.png
convert drawn-logo.png -colors 16 PNG8:palette-16-logo.png
# A wide flat diagram, as drawing programs export one: rows of labelled boxes in a few flat colours
# joined by lines, on white, 11178 x 2495.
python3 - >diagram.mvg <<'EOF_MVG'
colours = ["#dbe8f5", "#f5e6d3", "#e2f0d9", "#ffffff"]
print("font DejaVu-Sans")
for row in range(4):
    y = 180 + row * 580
    for col in range(12):
        x = 120 + col * 910
        print("fill %s stroke #1f3a5f stroke-width 4 roundrectangle %d,%d %d,%d 24,24"
              % (colours[(row + col) % 4], x, y, x + 700, y + 360))
        print("fill #1f3a5f stroke none font-size 64 text %d,%d 'Step %d.%d'" % (x + 150, y + 200, row + 1, col + 1))
        if col < 11:
            print("stroke #5f6f7f stroke-width 6 line %d,%d %d,%d" % (x + 700, y + 180, x + 910, y + 180))
            print("fill #5f6f7f stroke none polygon %d,%d %d,%d %d,%d" % (x + 910, y + 180, x + 870, y + 160, x + 870, y + 200))
EOF_MVG
convert -size 11178x2495 xc:white -draw "$(cat diagram.mvg)" drawn-diagram-wide.png
rm diagram.mvg

# Screenshots of other programs' windows on a desktop with a window manager.
if command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
    # The server picks a free display number itself and tells it through a pipe: a number chosen here
    # beforehand could be taken meanwhile by another server, whose clients would then reach this one.
    numbers=$(mktemp -u)
    mkfifo "$numbers"
    Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp -noreset 4>"$numbers" >/dev/null 2>&1 &
    xvfb=$!
    read -r display_number <"$numbers"
    rm -f "$numbers"
    export DISPLAY=":$display_number"
    pids=()
    cleanup() {
        for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
        kill "$xvfb" 2>/dev/null || true
    }
    trap cleanup EXIT
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break || sleep 0.1; done
    config=$(mktemp)
    echo "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"/>" >"$config"
    openbox --config-file "$config" >/dev/null 2>&1 &
    pids+=($!)
    display -geometry +40+40 logo: >/dev/null 2>&1 &
    pids+=($!)
    display -geometry +700+300 -resize 150% rose: >/dev/null 2>&1 &
    pids+=($!)
    display -geometry +1100+80 wizard: >/dev/null 2>&1 &
    pids+=($!)
    for program in "xterm -geometry 100x30+60+600" "xclock -geometry 200x200+1500+700" "xlogo -geometry +1300+650"; do
        if command -v "${program%% *}" >/dev/null; then
            $program >/dev/null 2>&1 &
            pids+=($!)
        fi
    done
    # The desktop once every window has drawn: two captures a second apart that agree.
    previous=""
    for _ in $(seq 60); do
        sleep 1
        import -window root -depth 8 "PNG24:screen-desktop-1920.png"
        current=$(md5sum <screen-desktop-1920.png)
        [ "$current" = "$previous" ] && break
        previous=$current
    done
    import -window root -depth 8 -crop 800x600+0+0 "PNG24:screen-window-crop.png"
    convert screen-desktop-1920.png -colors 192 PNG8:palette-192-screen.png
    convert screen-desktop-1920.png -colorspace Gray grey-screen.png
fi
ls -l
