#!/usr/bin/env bash
# Makes a sample disc and a sample FS98 folder: make-sample-disc.sh OUT
#   OUT/disc  the package folders with every file the installer copies, and the five
#             installers as harmless scripts that log their start to OUT/installers.log
#   OUT/FS98  an empty FS98 directory
# Running it again on the same OUT makes both afresh.
set -euo pipefail

if (($# != 1)) || [ -z "$1" ]; then
    echo "usage: $0 OUT" >&2
    exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)
disc=$out/disc
fs98=$out/FS98
rm -rf "$disc" "$fs98"
mkdir -p "$disc" "$fs98"

# A small file whose contents name its package and file, different for every file.
sample_file() { # package folder file
    local package=$1 folder=$2 file=$3
    mkdir -p "$folder"
    {
        printf 'Veltrane sample disc: package %s, file %s\n' "$package" "$file"
        printf '%s/%s' "$package" "$file" | sha256sum | cut -d' ' -f1
    } >"$folder/$file"
}

# Writes the files into the folder and prints how many there were.
sample_files() { # package folder file...
    local package=$1 folder=$2
    shift 2
    local file
    for file in "$@"; do
        sample_file "$package" "$folder" "$file"
    done
    echo "  $package: $# files in ${folder#"$out"/}"
}

aircraft_package() { # package folder base textures [pilot files...]
    local package=$1 folder=$2 base=$3 textures=$4
    shift 4
    local files=() i
    for ((i = 0; i < textures; i++)); do
        files+=("$base.${i}AF")
    done
    files+=(model.cfg "$base.mdl" sound.cfg panel.cfg "$base.air" aircraft.cfg "$@")
    sample_files "$package" "$folder" "${files[@]}"
}

echo "Package folders on the disc:"
aircraft_package pelca "$disc/demos/pelca" a-7e_dem 9 corsair1.stn corsair2.stn
sample_files zvk "$disc/demos/zvk" marshls1.bgl marshls2.bgl marshls3.bgl marshls4.bgl readme.txt

aircraft_package twinmust "$disc/PACKAGES/twinmust" f82g 9
aircraft_package aeronca "$disc/PACKAGES/aeronca" aeroncal 9
aircraft_package sattackr "$disc/PACKAGES/sattackr" attkfb2 9
aircraft_package howard "$disc/PACKAGES/howard" howard98 8
aircraft_package saber75 "$disc/PACKAGES/saber75" sablnr 9
aircraft_package devamp "$disc/PACKAGES/devamp" vampt11 10
aircraft_package javelin "$disc/PACKAGES/javelin" jav 9
aircraft_package supsaber "$disc/PACKAGES/supsaber" f-100d 9

sample_files wvirgina "$disc/PACKAGES/wvirgina" \
    readnow.txt wv98afd.doc wv98afd.txt \
    wv0.BGL wv1.BGL wv2.BGL wv3.BGL wv4.BGL wv5.BGL wv6.BGL wvdync1.bgl wvdynn2.bgl \
    wvdyns1.bgl wvdynn1.bgl wvx_01.bgl Wvx_02.bgl Wvx_03.bgl \
    Airpoly3.r8 Backwal.r8 Bahtaxi.r8 Cess402.r8 Cess402b.r8 Do328v5u.0af Do328v5u.1af \
    Do328v5u.2af Do328v5u.3af Do328v5u.4af Do328v5u.5af Do328v5u.6af Do328v5u.7af \
    Do328v5u.8af Falltree.tex Fullot.r8 Garage.r8 Ixd1.r8 Ks2.r8 Ks3.r8 Ks4.r8 Lear60.r8 \
    Lear60R.r8 lotfull.r8 Maple.pat Maplfall.r8 Pipblue.r8 Pipered.r8 Pipyelow.r8 River.r8 \
    Wall1.r8 Waterlt.r8 Window.r8 Wtrtree.tex \
    seed19.r8 Seed97.r8 Seedd0.R8 seedd5.r8

sample_files Indiana "$disc/PACKAGES/Indiana" \
    File_id.diz \
    aair7.r8 aforce.r8 aforce1.r8 AMOCO.R8 amwest.r8 APTSIGN2.R8 APTSIGN4.R8 BACKWAL.R8 \
    beach10.r8 beach11.r8 beach12.r8 beach13.r8 beach14.r8 beach15.r8 Beech.r8 BP.R8 \
    BRICK0.R8 BRICK1.R8 BRICK2.R8 BRICK3.R8 BRICK4.R8 britair.r8 britair7.r8 Burb4.r8 \
    c152.r8 cessna.r8 cessng.r8 CITGO.R8 cont.r8 delta.r8 DOOR0.R8 DOOR1.R8 DOOR2.R8 \
    DOOR3.R8 DOOR4.R8 DOOR5.R8 EXXON.R8 frontier.r8 GARAGE.R8 GRASSB.R8 Ixd1.r8 Maple.pat \
    NTEX2.R8 nw7.r8 Pan_dist.oav PHILLIPS.R8 river10.r8 river11.r8 ROOF0.R8 ROOF1.R8 \
    ROOF2.R8 ROOF3.R8 ROOF4.R8 SHELL.R8 SIDE9.R8 Texaco.r8 twa.r8 twan.r8 united.r8 \
    united7.r8 usair.r8 VODWIL.PAT WINDOW.R8 Wood0.r8 Wood1.r8 Wood2.r8 Wood3.r8 Wood4.r8 \
    IN_0.BGL IN_1.BGL IN_2.BGL In_3.bgl IN_4.BGL IN_5.BGL IN_xc_01.bgl
sample_files Indiana "$disc/PACKAGES/Indiana/texture" aair.r8

# An installer stand-in: notes that it ran, shows a short message where it can, and ends.
log=$out/installers.log
quoted_log="'${log//\'/\'\\\'\'}'"
installer() { # path on the disc, below $disc
    local path=$disc/$1 name
    name=$(basename "$1")
    mkdir -p "$(dirname "$path")"
    cat >"$path" <<EOF
#!/bin/sh
# Stand-in for $name on the sample disc: it installs nothing.
echo "$name ran" >>$quoted_log
if [ -n "\${DISPLAY:-}" ] && command -v xmessage >/dev/null 2>&1; then
    xmessage -timeout 5 "$name ran (sample disc stand-in; nothing was installed)" >/dev/null 2>&1 &
fi
exit 0
EOF
    chmod 755 "$path"
    echo "  $1"
}

echo "Installers (each appends a line to $log):"
installer EVERY_CD/FSCONV98.EXE
installer EVERY_CD/WIN32/SETUP.EXE
installer DEMOS/QXD/QXDTRIAL.EXE
installer DEMOS/OMBREL/QJTRIAL.EXE
installer DEMOS/GRIVANE/GRIVDEM.EXE

mkdir -p "$fs98/aircraft" "$fs98/pilots" "$fs98/scenery" "$fs98/texture"
echo "Sample FS98 folder: placeholder, not a program" >"$fs98/FLTSIM98.EXE"
echo "FS98 directory: $fs98 (aircraft, pilots, scenery, texture, FLTSIM98.EXE)"
echo "Sample disc: $disc"
