#!/usr/bin/env bash
# The whole program under a real X server (Xvfb) with a window manager (openbox), driven by
# real clicks and keys only: run-e2e.sh VELTRANE SOURCE_DIR BINARY_DIR
# Screenshots and logs go to BINARY_DIR/e2e/. The last line reads "e2e: N passed, N failed".
set -uo pipefail

if (($# != 3)); then
    echo "usage: $0 VELTRANE SOURCE_DIR BINARY_DIR" >&2
    exit 2
fi
BIN=$(realpath "$1")
SRC=$(realpath "$2")
SHOTS=$(realpath -m "$3/e2e")
HERE=$(dirname "$(realpath "$0")")

for tool in Xvfb openbox xdotool xwininfo xprop xdpyinfo xauth mcookie import convert cmp; do
    if ! command -v "$tool" >/dev/null; then
        echo "e2e: $tool is missing (tools/deps.sh installs what the suite needs)"
        echo "e2e: 0 passed, 1 failed"
        exit 1
    fi
done

rm -rf "$SHOTS"
mkdir -p "$SHOTS"
# A short path of its own under /tmp: the destination is picked folder by folder in the lists.
WORK=$(mktemp -d /tmp/veltrane-e2e-XXXXXX)
FAILURES=$WORK/failures
APP=""
XVFB=""
WM=""
SOAK_APP=""
SOAK_MOUNT=""

# shellcheck source=lib.sh
. "$HERE/lib.sh"
# shellcheck source=soak.sh
. "$HERE/soak.sh"

# The sample installers show a note with xmessage where it is on the PATH; this one notes
# its process id first, so that the suite can end it.
make_xmessage_wrapper() {
    local real
    real=$(command -v xmessage) || return 0
    mkdir -p "$WORK/bin"
    printf '#!/bin/sh\necho $$ >>%q\nexec %q "$@"\n' "$WORK/xmessage.pids" "$real" \
        >"$WORK/bin/xmessage"
    chmod 755 "$WORK/bin/xmessage"
}

kill_xmessages() {
    local pid
    [ -f "$WORK/xmessage.pids" ] || return 0
    while read -r pid; do
        kill "$pid" 2>/dev/null
    done <"$WORK/xmessage.pids"
}

end_process() { # PID
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || return 0
    local i
    for i in $(seq 30); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

cleanup() {
    kill_xmessages
    end_process "$APP"
    end_process "$SOAK_APP"
    end_process "$WM"
    end_process "$XVFB"
    [ -n "$SOAK_MOUNT" ] && rmdir "$SOAK_MOUNT" 2>/dev/null
    cp -f "$WORK"/*.log "$SHOTS/" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- The X server and the window manager -------------------------------------------------

# Xvfb picks a free display number itself and writes it to a pipe once it takes clients.
start_x() {
    export XAUTHORITY=$WORK/Xauthority
    : >"$XAUTHORITY"
    # One cookie for any display number: an entry of family FFFF with no address and no
    # number, named MIT-MAGIC-COOKIE-1 (in hex).
    printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$(mcookie)" |
        xauth -f "$XAUTHORITY" nmerge - || return 1
    local numberfd number
    exec {numberfd}< <(exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
        -auth "$XAUTHORITY" 3>&1 >"$WORK/xvfb.log" 2>&1)
    XVFB=$!
    if ! read -r -t 30 number <&"$numberfd" || [ -z "$number" ]; then
        exec {numberfd}<&-
        end_process "$XVFB"
        XVFB=""
        echo "e2e: could not start Xvfb (see $SHOTS/xvfb.log)" >&2
        return 1
    fi
    exec {numberfd}<&-
    export DISPLAY=:$number
}

start_wm() {
    export XDG_CONFIG_HOME=$WORK/config XDG_CACHE_HOME=$WORK/cache
    # The default set-up without the desktop's menus: a stray click on the desktop must not
    # open them.
    mkdir -p "$XDG_CONFIG_HOME/openbox"
    if [ -f /etc/xdg/openbox/rc.xml ]; then
        sed '/<context name="Root">/,/<\/context>/{/<mousebind/,/<\/mousebind>/d}' \
            /etc/xdg/openbox/rc.xml >"$XDG_CONFIG_HOME/openbox/rc.xml"
    fi
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM=$!
    local i
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WM" 2>/dev/null || break
        sleep 0.1
    done
    echo "e2e: openbox did not start (see $SHOTS/openbox.log)" >&2
    return 1
}

# The program as a user starts it: from the disc's folder, so that D: is the disc.
start_program() { # DISC [ARGUMENT...]
    local disc=$1
    shift
    mkdir -p "$WORK/runtime"
    chmod 700 "$WORK/runtime"
    make_xmessage_wrapper
    (cd "$disc" && exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/runtime" \
        PATH="$WORK/bin:$PATH" "$BIN" "$@") </dev/null >>"$WORK/veltrane.log" 2>&1 &
    APP=$!
}

# --- Steps of the road --------------------------------------------------------------------

# Picks a host folder in the installer window: drive c: (which is "/"), then each folder
# by typing its name into the directory list and pressing Enter.
choose_destination() { # COPY_WINDOW HOST_FOLDER SHOT
    local copy=$1 folder=$2 name
    click_twips "$copy" 240 3660 2655 315 # Drive1 opens its list
    wait_popup "$3" "the drive list" || return 1
    xdotool type c
    xdotool key Return
    sleep 0.3
    # A click on the list's first entry gives the list the focus and opens nothing.
    click "$copy" $(($(twips_to_pixels 240) + 40)) $(($(twips_to_pixels 1320) + 8))
    IFS=/ read -ra names <<<"${folder#/}"
    for name in "${names[@]}"; do
        # The list's search by typed letters starts afresh after a short pause.
        sleep 0.5
        xdotool type --delay 20 "$name"
        xdotool key Return
    done
    sleep 0.3
    shot "$3"
}

demonstrations_from_main() { # SHOT_PREFIX: prints the demonstrations window's id
    local main
    main=$(wait_window "$MAIN_TITLE" "$1-main-menu" "the main menu") || return 1
    shot "$1-main-menu"
    click_main "$main" 53 347 299 32
    wait_window "$DEMOS_TITLE" "$1-demonstrations" "the Software Demonstrations window"
}

back_to_main_from_demonstrations() { # DEMOS SHOT_PREFIX
    shot "$2-demonstrations-again"
    click_twips "$1" 3240 3000 2295 255
    wait_gone "$1" "$2-demonstrations-cancel" "the Software Demonstrations window" || return 1
    wait_window "$MAIN_TITLE" "$2-main-menu-again" "the main menu after Cancel" >/dev/null ||
        return 1
    shot "$2-main-menu-again"
}

# Start, OK to the completion box, then back from the demonstrations to the main menu.
start_to_completion() { # COPY_WINDOW DEMOS SHOT_PREFIX COMPLETION_TEXT
    click_twips "$1" 3120 3600 1335 375 # Start
    answer_box '^Veltrane $' 1 0 "$3-complete" "the completion box \"$4\" (OK)" || return 1
    wait_gone "$1" "$3-installer" "the installer window" || return 1
    back_to_main_from_demonstrations "$2" "$3"
}

# Polls until every file given is on both sides and equal: same_files SOURCE DEST FILE...
# (FILE: a path below DEST whose name is that of a file directly in SOURCE)
same_files() {
    local source=$1 dest=$2 deadline=$((SECONDS + WAIT_SECONDS)) file bad
    shift 2
    while :; do
        bad=()
        for file in "$@"; do
            cmp -s "$source/$(basename "$file")" "$dest/$file" || bad+=("$file")
        done
        ((${#bad[@]} == 0)) && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    echo "missing or different: ${bad[*]}"
    return 1
}

pelca_files() {
    local digit
    for digit in 0 1 2 3 4 5 6 7 8; do
        echo "aircraft/pelca/texture/a-7e_dem.${digit}AF"
    done
    echo aircraft/pelca/model/model.cfg aircraft/pelca/model/a-7e_dem.mdl \
        aircraft/pelca/sound/sound.cfg aircraft/pelca/panel/panel.cfg \
        aircraft/pelca/a-7e_dem.air aircraft/pelca/aircraft.cfg \
        pilots/corsair1.stn pilots/corsair2.stn
}

check_pelca() { # SHOT
    local fs=$WORK/FS98 report folder
    # shellcheck disable=SC2046
    report=$(same_files "$WORK/disc/demos/pelca" "$fs" $(pelca_files)) ||
        fail "$1" "the Pellucine aircraft in the FS98 folder: $report" || return 1
    for folder in "" /texture /model /sound /panel; do
        [ -d "$fs/aircraft/pelca$folder" ] ||
            fail "$1" "folder aircraft/pelca$folder is missing" || return 1
    done
    local files folders
    files=$(find "$fs/aircraft" "$fs/pilots" -type f | wc -l)
    folders=$(find "$fs/aircraft" -mindepth 1 -type d | wc -l)
    ((files == 17 && folders == 5)) ||
        fail "$1" "aircraft and pilots hold $files files and $folders folders, expected 17 and 5"
}

# The program takes no arguments: options that the toolkit would take change nothing, so
# the main menu keeps its caption and its menu bar is not mirrored.
step_no_arguments() {
    local main bar
    start_program "$WORK/disc" -reverse -qwindowtitle Hijacked
    main=$(wait_window "$MAIN_TITLE" 0-arguments-01-main-menu "the main menu with its caption") ||
        return 1
    shot 0-arguments-01-main-menu
    [ -z "$(find_window Hijacked)" ] ||
        fail 0-arguments-01-main-menu "a window took the caption given on the command line" ||
        return 1
    bar=$(main_menu_bar_height "$main")
    click "$main" 30 $((bar / 2))
    wait_popup 0-arguments-02-menu "the Veltrane menu at the left of the menu bar" || return 1
    shot 0-arguments-02-menu
    xdotool key Escape
    end_process "$APP"
    APP=""
}

step_road() {
    local demos copy
    demos=$(demonstrations_from_main 1-road-01) || return 1
    shot 1-road-02-demonstrations
    click_twips "$demos" 3840 2400 1215 375 # Install Demo under Pellucine
    answer_box '^Veltrane Demo Install$' 2 1 1-road-03-install-prompt \
        "the Pellucine install prompt (Yes/No)" || return 1
    copy=$(wait_window "$COPY_TITLE" 1-road-04-installer "the installer window") || return 1
    shot 1-road-04-installer
    choose_destination "$copy" "$WORK/FS98" 1-road-05-destination || return 1
    click_twips "$copy" 3120 3600 1335 375 # Start
    answer_box '^Veltrane $' 1 0 1-road-06-complete \
        'the completion box "File Copy Complete!!" (OK)' || return 1
    wait_gone "$copy" 1-road-07-installer "the installer window" || return 1
    wait_window "$DEMOS_TITLE" 1-road-07-demonstrations \
        "the Software Demonstrations window after the copy" >/dev/null || return 1
    back_to_main_from_demonstrations "$demos" 1-road-08 || return 1
    check_pelca 1-road-09-files
}

# Install Demo under Orbisle, then Yes: prints the installer window's id.
orbisle_installer() { # DEMOS PROMPT_SHOT INSTALLER_SHOT
    click_twips "$1" 5640 2400 1215 375 # Install Demo under Orbisle
    answer_box '^Veltrane Demo Install$' 2 1 "$2" "the Orbisle install prompt (Yes/No)" || return 1
    wait_window "$COPY_TITLE" "$3" "the installer window"
}

# The Orbisle scenery's files from the disc in the FS98 folder.
check_orbisle() { # DISC FS98 SHOT
    local report
    report=$(same_files "$1/demos/zvk" "$2" scenery/marshls1.bgl scenery/marshls2.bgl \
        scenery/marshls3.bgl scenery/marshls4.bgl scenery/readme.txt) ||
        fail "$3" "the Orbisle scenery in $2: $report"
}

step_scenery() {
    local demos copy
    demos=$(demonstrations_from_main 2-scenery-01) || return 1
    copy=$(orbisle_installer "$demos" 2-scenery-02-install-prompt 2-scenery-03-installer) ||
        return 1
    # The lists open on D:\ (the current drive's current directory; the first copy changed
    # only C:'s) and the Copy to box is empty, but DestDir still holds the first copy's
    # destination, so Start copies there.
    shot 2-scenery-03-installer
    start_to_completion "$copy" "$demos" 2-scenery-04 "File Copy complete!!" || return 1
    check_orbisle "$WORK/disc" "$WORK/FS98" 2-scenery-05-files || return 1
    local files
    files=$(find "$WORK/FS98/scenery" -type f | wc -l)
    ((files == 5)) || fail 2-scenery-05-files "the scenery folder holds $files files, expected 5"
}

# Answers the boxes of a second installation: for each folder that exists an error box
# (OK) and the already-exists prompt (Yes), then the completion box.
answer_second_installation() { # SHOT_PREFIX
    local errors=0 prompts=0 n id title buttons
    for n in $(seq -w 1 20); do
        id=$(wait_window '^Veltrane ?$' "$1-box-$n" "a box of the second installation") ||
            return 1
        title=$(window_title "$id")
        buttons=$(box_button_count "$id")
        shot "$1-box-$n"
        case "$title:$buttons" in
        "Veltrane:1")
            ((errors == prompts)) ||
                fail "$1-box-$n" "two error boxes without an already-exists prompt between" ||
                return 1
            errors=$((errors + 1))
            click_box_button "$id" 0
            ;;
        "Veltrane :2")
            ((errors == prompts + 1)) ||
                fail "$1-box-$n" "an already-exists prompt without its error box first" ||
                return 1
            prompts=$((prompts + 1))
            click_box_button "$id" 1 # Yes
            ;;
        "Veltrane :1")
            click_box_button "$id" 0
            wait_gone "$id" "$1-completed" "the completion box" || return 1
            ((errors == 5 && prompts == 5)) ||
                fail "$1-completed" "$errors error boxes and $prompts prompts, expected 5 and 5" ||
                return 1
            return 0
            ;;
        *)
            fail "$1-box-$n" "box \"$title\" with $buttons button(s) where the layout puts them" ||
                return 1
            ;;
        esac
        wait_gone "$id" "$1-box-$n-after" "box \"$title\"" || return 1
    done
    fail "$1-too-many" "more than 20 boxes in the second installation"
}

step_second_installation() {
    local demos copy report
    demos=$(demonstrations_from_main 3-again-01) || return 1
    click_twips "$demos" 3840 2400 1215 375
    answer_box '^Veltrane Demo Install$' 2 1 3-again-02-install-prompt \
        "the Pellucine install prompt (Yes/No)" || return 1
    copy=$(wait_window "$COPY_TITLE" 3-again-03-installer "the installer window") || return 1
    shot 3-again-03-installer
    click_twips "$copy" 3120 3600 1335 375
    answer_second_installation 3-again-04 || return 1
    wait_gone "$copy" 3-again-05-installer "the installer window" || return 1
    back_to_main_from_demonstrations "$demos" 3-again-06 || return 1
    check_pelca 3-again-07-files
}

# The same folder name in two cases, as a Linux disk can hold them: the files go into the
# one picked in the list, and its twin stays as it was.
step_case_twin() {
    local twin=$WORK/fs98 demos copy report before after
    mkdir -p "$twin/aircraft" "$twin/pilots" "$twin/scenery" "$twin/texture"
    before=$(cd "$WORK/FS98" && find . -type f -exec md5sum {} + | sort)
    demos=$(demonstrations_from_main 4-twin-01) || return 1
    click_twips "$demos" 3840 2400 1215 375 # Install Demo under Pellucine
    answer_box '^Veltrane Demo Install$' 2 1 4-twin-02-install-prompt \
        "the Pellucine install prompt (Yes/No)" || return 1
    copy=$(wait_window "$COPY_TITLE" 4-twin-03-installer "the installer window") || return 1
    choose_destination "$copy" "$WORK" 4-twin-04-work-folder || return 1
    # Typing the name finds FS98 first (the list sorts ignoring case); fs98 is the next entry.
    sleep 0.5
    xdotool type --delay 20 fs98
    xdotool key Down Return
    sleep 0.3
    shot 4-twin-05-destination
    start_to_completion "$copy" "$demos" 4-twin-06 "File Copy Complete!!" || return 1
    # shellcheck disable=SC2046
    report=$(same_files "$WORK/disc/demos/pelca" "$twin" $(pelca_files)) ||
        fail 4-twin-07-files "the Pellucine aircraft in fs98: $report" || return 1
    after=$(cd "$WORK/FS98" && find . -type f -exec md5sum {} + | sort)
    [ "$before" = "$after" ] || fail 4-twin-07-files "FS98, beside fs98, was changed"
}

# Where xmessage is at hand a sample installer shows a note; waits a moment for it, so
# that a picture of it can be kept.
wait_note() {
    local deadline=$((SECONDS + 3))
    while ((SECONDS < deadline)); do
        [ -n "$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null)" ] && return
        sleep 0.1
    done
}

# How many times the sample installers logged a line: logged LINE
logged() {
    { cat "$WORK/installers.log" 2>/dev/null || true; } | grep -cx "$1"
}

# Waits until Fendara's installer logs its start, or until the program's box that it could not
# be started comes up (titled "Veltrane", OK only), and prints that box's id: wait_fendara_start
# COUNT_BEFORE SHOT
wait_fendara_start() {
    local deadline=$((SECONDS + WAIT_SECONDS)) id
    while (($(logged 'QXDTRIAL.EXE ran') == $1)); do
        id=$(find_window '^Veltrane$')
        [ -n "$id" ] && echo "$id" && return 0
        ((SECONDS < deadline)) ||
            fail "$2" "the sample installer did not log \"QXDTRIAL.EXE ran\"" || return 1
        sleep 0.1
    done
}

# The installer's list opens the package folder demos beside its twin DEMOS, then Cancel:
# Fendara's installer in \DEMOS\QXD still starts afterwards.
step_installer_after_twin() {
    local demos copy before id
    before=$(logged 'QXDTRIAL.EXE ran')
    demos=$(demonstrations_from_main 5-fendara-01) || return 1
    click_twips "$demos" 3840 2400 1215 375 # Install Demo under Pellucine
    answer_box '^Veltrane Demo Install$' 2 1 5-fendara-02-install-prompt \
        "the Pellucine install prompt (Yes/No)" || return 1
    copy=$(wait_window "$COPY_TITLE" 5-fendara-03-installer "the installer window") || return 1
    shot 5-fendara-03-installer
    # The lists open on D:\. A click on the list's first entry gives the list the focus; typing
    # the name finds DEMOS first (the list sorts ignoring case), demos is the next entry.
    click "$copy" $(($(twips_to_pixels 240) + 40)) $(($(twips_to_pixels 1320) + 8))
    sleep 0.5
    xdotool type --delay 20 demos
    xdotool key Down Return
    sleep 0.3
    shot 5-fendara-04-demos-open
    click_twips "$copy" 4680 3600 1380 375 # Cancel
    wait_gone "$copy" 5-fendara-05-cancel "the installer window (its Cancel)" || return 1
    wait_window "$DEMOS_TITLE" 5-fendara-05-demonstrations \
        "the Software Demonstrations window after Cancel" >/dev/null || return 1
    click_twips "$demos" 360 2400 1215 375 # Install Demo under Fendara
    answer_box '^Veltrane Demo Install$' 2 1 5-fendara-06-install-prompt \
        "the Fendara install prompt (Yes/No)" || return 1
    id=$(wait_fendara_start "$before" 5-fendara-07-installer) || return 1
    # The note's moment also gives a box that came up late the time to show.
    [ -n "$id" ] || { wait_note && id=$(find_window '^Veltrane$'); }
    if [ -n "$id" ]; then
        local why="Fendara's installer did not start: the box \"The program"
        why+=' \DEMOS\QXD\QXDTRIAL.EXE could not be started" came up (a "Veltrane" box) after'
        why+=" demos, beside DEMOS, had been opened in the installer's list and left by Cancel"
        fail 5-fendara-07-not-started "$why" || true
        click_box_button "$id" 0
        return 1
    fi
    shot 5-fendara-07-installer
    kill_xmessages
    back_to_main_from_demonstrations "$demos" 5-fendara-08
}

step_archiver() {
    local main tools deadline
    main=$(wait_window "$MAIN_TITLE" 6-winzip-01-main-menu "the main menu") || return 1
    click_main "$main" 53 318 196 29 # Essential Tools
    tools=$(wait_window "$TOOLS_TITLE" 6-winzip-02-tools "the Essential Tools window") || return 1
    shot 6-winzip-02-tools
    click_twips "$tools" 3000 120 2655 495 # WinZip
    answer_box '^Veltrane 98 CD-ROM$' 2 1 6-winzip-03-prompt "the WinZip install prompt (Yes/No)" ||
        return 1
    deadline=$((SECONDS + WAIT_SECONDS))
    until grep -qx 'SETUP.EXE ran' "$WORK/installers.log" 2>/dev/null; do
        ((SECONDS < deadline)) ||
            fail 6-winzip-04-installer "the sample installer did not log \"SETUP.EXE ran\"" ||
            return 1
        sleep 0.1
    done
    wait_note
    shot 6-winzip-04-installer
    kill_xmessages
    click_twips "$tools" 1560 960 2655 495 # Cancel
    wait_gone "$tools" 6-winzip-05-cancel "the Essential Tools window" || return 1
    wait_window "$MAIN_TITLE" 6-winzip-06-main-menu "the main menu after Cancel" >/dev/null ||
        return 1
    shot 6-winzip-06-main-menu
}

step_exit() {
    local main bar deadline status
    main=$(wait_window "$MAIN_TITLE" 7-exit-01-main-menu "the main menu") || return 1
    bar=$(main_menu_bar_height "$main")
    focus_by_click "$main" 450 $((200 + bar)) 7-exit-01-main-menu "the main menu" || return 1
    xdotool key ctrl+e
    answer_box '^Veltrane 98 CD-ROM$' 2 0 7-exit-02-confirm "the Exit confirmation (OK/Cancel)" ||
        return 1
    app_running || fail 7-exit-03-cancelled "the program ended after Cancel" || return 1
    is_viewable "$main" || fail 7-exit-03-cancelled "the main menu is gone after Cancel" || return 1
    shot 7-exit-03-cancelled
    # The second time through the menu: the Veltrane menu, then its Exit by its access key.
    click "$main" 30 $((bar / 2))
    wait_popup 7-exit-04-menu "the Veltrane menu" || return 1
    shot 7-exit-04-menu
    xdotool key e
    answer_box '^Veltrane 98 CD-ROM$' 2 1 7-exit-05-confirm "the Exit confirmation (OK/Cancel)" ||
        return 1
    deadline=$((SECONDS + WAIT_SECONDS))
    while app_running && ((SECONDS < deadline)); do sleep 0.1; done
    app_running && { fail 7-exit-06-ended "the program still runs after Exit, OK" || return 1; }
    shot 7-exit-06-ended
    wait "$APP"
    status=$?
    APP=""
    ((status == 0)) || fail 7-exit-06-ended "the program ended with status $status, expected 0"
}

# Started from a disc folder named in Latin-1 bytes ("Sch\xe4tze", no UTF-8): D: is that very
# folder. The Orbisle scenery installs from it into a fresh FS98 folder, and Fendara's
# installer starts from it.
step_latin1_disc() {
    local disc=$WORK/$'Sch\xe4tze' fs=$WORK/target demos copy before id
    cp -a "$WORK/disc" "$disc" && mkdir -p "$fs"/{aircraft,pilots,scenery,texture} &&
        cp "$WORK/FS98/FLTSIM98.EXE" "$fs/" ||
        fail 8-latin1-00 "the disc could not be copied to a folder named in Latin-1" || return 1
    start_program "$disc"
    demos=$(demonstrations_from_main 8-latin1-01) || return 1
    copy=$(orbisle_installer "$demos" 8-latin1-02-install-prompt 8-latin1-03-installer) ||
        return 1
    shot 8-latin1-03-installer
    choose_destination "$copy" "$fs" 8-latin1-04-destination || return 1
    start_to_completion "$copy" "$demos" 8-latin1-05 "File Copy complete!!" || return 1
    check_orbisle "$disc" "$fs" 8-latin1-06-files || return 1
    before=$(logged 'QXDTRIAL.EXE ran')
    demos=$(demonstrations_from_main 8-latin1-07) || return 1
    click_twips "$demos" 360 2400 1215 375 # Install Demo under Fendara
    answer_box '^Veltrane Demo Install$' 2 1 8-latin1-08-install-prompt \
        "the Fendara install prompt (Yes/No)" || return 1
    id=$(wait_fendara_start "$before" 8-latin1-09-installer) || return 1
    if [ -n "$id" ]; then
        local why="Fendara's installer did not start from the Latin-1 disc folder:"
        fail 8-latin1-09-not-started "$why a \"Veltrane\" box came up" || true
        click_box_button "$id" 0
        return 1
    fi
    wait_note
    shot 8-latin1-09-installer
    kill_xmessages
    back_to_main_from_demonstrations "$demos" 8-latin1-10 || return 1
    end_process "$APP"
    APP=""
}

# --- Running the steps ----------------------------------------------------------------------

passed=0
failed=0
stopped=""

run_step() { # NAME FUNCTION
    if [ -n "$stopped" ]; then
        echo "e2e: $1: not run, an earlier step failed"
        failed=$((failed + 1))
        return
    fi
    : >"$FAILURES"
    local started=$SECONDS
    if "$2" && [ ! -s "$FAILURES" ]; then
        echo "e2e: $1: passed ($((SECONDS - started)) s)"
        passed=$((passed + 1))
    else
        echo "e2e: $1: FAILED"
        sed 's/^/e2e:   /' "$FAILURES"
        failed=$((failed + 1))
        stopped=yes
    fi
}

finish() {
    echo "e2e: screenshots and logs in $SHOTS"
    echo "e2e: $passed passed, $failed failed"
    ((failed == 0))
    exit
}

if ! start_x || ! start_wm; then
    failed=1
    finish
fi
echo "e2e: display $DISPLAY; sample disc and FS98 folder in $WORK"
bash "$SRC/tools/make-sample-disc.sh" "$WORK" >"$WORK/sample.log" 2>&1 || {
    echo "e2e: the sample disc could not be made (see $SHOTS/sample.log)"
    failed=1
    finish
}

run_step "0 no command-line arguments" step_no_arguments
start_program "$WORK/disc"
run_step "1 the road of one request (Pellucine aircraft)" step_road
run_step "2 the Orbisle scenery" step_scenery
run_step "3 a second Pellucine installation, Yes to every prompt" step_second_installation
run_step "4 a case twin: fs98 picked beside FS98" step_case_twin
run_step "5 Fendara's installer after the list opened demos beside DEMOS" \
    step_installer_after_twin
run_step "6 Essential Tools, WinZip" step_archiver
run_step "7 Exit, Cancel, Exit, OK" step_exit
end_process "$APP"
APP=""
run_step "8 a disc folder named in Latin-1: Orbisle installs, Fendara's installer starts" \
    step_latin1_disc

stopped=""
run_soak_step
finish
