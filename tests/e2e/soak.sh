# The soak run: random clicks and keys over whatever windows of the program are open, then
# back to the main menu and a check, as a user would make it, that no window is disabled.
# Sourced by run-e2e.sh after lib.sh.
#
# Random input can press Start with any destination on C:, which is the host's "/". The
# program therefore runs in a mount namespace of its own (tests/support/private-mounts.sh:
# inside a user namespace when not run as root) in which every file system is read-only
# except a small tmpfs with the sample disc, the FS98 folder and its runtime folder (and
# /dev/pts and /dev/shm). Its PATH holds no programs, so the sample installers
# show no notes that would pile up.

SOAK_SEED=${SOAK_SEED:-1998}
SOAK_EVENTS=${SOAK_EVENTS:-3000}
SOAK_SECONDS=${SOAK_SECONDS:-90}

# The Cancel button of each window, in twips, by title.
cancel_of() { # TITLE
    case "$1" in
    "Software Demonstrations") echo 3240 3000 2295 255 ;;
    "Veltrane's Essential Tools") echo 1560 960 2655 495 ;;
    "Veltrane FS98 Aircraft") echo 2400 1680 1455 375 ;;
    "Veltrane CD-ROM Scenery") echo 1560 5520 2760 375 ;;
    "Veltrane FS Utilities") echo 1560 1080 2175 375 ;;
    "Form1") echo 360 5520 1380 255 ;;
    "Copy Files To Your Flight Simulator Directory...") echo 4680 3600 1380 375 ;;
    esac
}

start_soak_program() {
    SOAK_MOUNT=$(mktemp -d /tmp/veltrane-soak-XXXXXX)
    bash "$SRC/tests/support/private-mounts.sh" bash "$HERE/soak-namespace.sh" \
        "$SOAK_MOUNT" "$SRC" "$BIN" </dev/null >>"$WORK/soak-veltrane.log" 2>&1 &
    SOAK_APP=$!
    APP=$SOAK_APP
}

# The place and size of a window's client area: sets box_x, box_y, box_w, box_h; fails
# when the window is gone.
window_box() { # ID
    local line
    box_w=0
    while read -r line; do
        case "$line" in
        "Absolute upper-left X:"*) box_x=${line##* } ;;
        "Absolute upper-left Y:"*) box_y=${line##* } ;;
        "Width:"*) box_w=${line##* } ;;
        "Height:"*) box_h=${line##* } ;;
        esac
    done < <(xwininfo -id "$1" 2>/dev/null)
    ((box_w > 0))
}

# The controls of each window, in twips ("left top width height"), that random clicks aim
# at half of the time; the main menu's click areas are in pixels below its menu bar.
controls_of() { # TITLE
    case "$1" in
    "Veltrane (c) 1998 Brismoor Inc.")
        printf '%s\n' "4 224 181 34" "4 256 182 34" "17 288 169 30" "53 318 196 29" \
            "1 0 543 117" "53 347 299 32" "376 360 169 97"
        ;;
    "Software Demonstrations")
        printf '%s\n' "240 120 1485 2160" "1920 120 1530 2160" "3600 120 1605 2160" \
            "5400 120 1650 2160" "7320 120 1650 2160" "360 2400 1215 375" "2040 2400 1215 375" \
            "3840 2400 1215 375" "5640 2400 1215 375" "7560 2400 1215 375" "3240 3000 2295 255"
        ;;
    "Copy Files To Your Flight Simulator Directory...")
        printf '%s\n' "240 1320 2655 1890" "240 1320 2655 1890" "240 3660 2655 315" \
            "2985 2325 3135 375" "3120 3600 1335 375" "4680 3600 1380 375"
        ;;
    "Veltrane's Essential Tools")
        printf '%s\n' "120 120 2655 495" "3000 120 2655 495" "1560 960 2655 495"
        ;;
    "Veltrane FS98 Aircraft")
        printf '%s\n' "120 105 1815 495" "2160 120 1815 495" "4320 120 1815 495" \
            "120 855 1815 495" "2160 870 1815 495" "4320 840 1815 495" "120 1560 1815 495" \
            "4335 1560 1815 495" "2400 1680 1455 375"
        ;;
    "Veltrane CD-ROM Scenery")
        printf '%s\n' "240 600 2415 615" "240 2280 2415 615" "240 3960 2415 615" \
            "3000 120 2520 1680" "3000 1920 2535 1575" "3000 3600 2535 1575" "1560 5520 2760 375"
        ;;
    "Veltrane FS Utilities")
        printf '%s\n' "120 120 2295 375" "3000 120 2295 375" "1560 1080 2175 375"
        ;;
    "Form1") printf '%s\n' "0 0 4500 5500" "360 5520 1380 255" ;;
    esac
}

# The controls by window title, in client pixels: "x y w h;x y w h;...".
declare -A soak_controls=()
load_controls() {
    local title rect left top width height list
    for title in "Veltrane (c) 1998 Brismoor Inc." "Software Demonstrations" \
        "Copy Files To Your Flight Simulator Directory..." "Veltrane's Essential Tools" \
        "Veltrane FS98 Aircraft" "Veltrane CD-ROM Scenery" "Veltrane FS Utilities" "Form1"; do
        list=""
        while read -r left top width height; do
            if [[ "$title" =~ $MAIN_TITLE ]]; then
                top=$((top + soak_menu_bar))
            else
                left=$(((2 * left + 15) / 30)) top=$(((2 * top + 15) / 30))
                width=$(((2 * width + 15) / 30)) height=$(((2 * height + 15) / 30))
            fi
            list+="$left $top $width $height;"
        done < <(controls_of "$title")
        soak_controls[$title]=$list
    done
}

# A random point inside a random control of a window, in client pixels: sets cx and cy.
random_control_point() { # TITLE
    local rects=() rect
    IFS=';' read -ra rects <<<"${soak_controls[$1]-}"
    ((${#rects[@]})) || return 1
    # shellcheck disable=SC2206
    rect=(${rects[RANDOM % ${#rects[@]}]})
    cx=$((rect[0] + 1 + RANDOM % (rect[2] - 2))) cy=$((rect[1] + 1 + RANDOM % (rect[3] - 2)))
}

SOAK_KEYS=(Tab shift+Tab Return space Escape Up Down Left Right Home End Prior Next BackSpace
    Delete a b c d f g h i j k l m n o p q r s t u v w x y z 0 1 9 period backslash)
BOX_KEYS=(Return Escape space Tab Left Right y n)

# Screen areas that random input leaves alone: the main menu's title bar and menu bar (its
# close box and its Exit end the run).
no_go=()
in_no_go() { # X Y
    local i
    for ((i = 0; i + 3 < ${#no_go[@]}; i += 4)); do
        (($1 >= no_go[i] && $1 < no_go[i + 2] && $2 >= no_go[i + 1] && $2 < no_go[i + 3])) &&
            return 0
    done
    return 1
}

# Window titles by window id: a window keeps its title.
declare -A soak_titles=()
soak_title() { # ID: sets $title
    title=${soak_titles[$1]-}
    if [ -z "${soak_titles[$1]+set}" ]; then
        title=$(window_title "$1")
        soak_titles[$1]=$title
    fi
}

# One random event: sets $event to its description.
soak_event() {
    local windows=() boxes=() id title target x y w h px py r main=""
    # shellcheck disable=SC2207
    windows=($(xdotool search --onlyvisible --pid "$APP" 2>/dev/null))
    ((${#windows[@]})) || {
        event="idle"
        sleep 0.05
        return
    }
    for id in "${windows[@]}"; do
        soak_title "$id"
        if [[ "$title" =~ $MAIN_TITLE ]]; then
            main=$id
        elif [ -n "$title" ] && ! [[ "$title" =~ $WINDOW_TITLES ]]; then
            boxes+=("$id")
        fi
    done
    if ((${#boxes[@]})); then
        target=${boxes[-1]}
    else
        target=${windows[RANDOM % ${#windows[@]}]}
    fi
    window_box "$target" || {
        event="gone $target"
        return
    }
    x=$box_x y=$box_y w=$box_w h=$box_h
    soak_title "$target"
    r=$((RANDOM % 100))
    if ((${#boxes[@]})); then
        if ((r < 60)); then
            px=$((x + w - 51 - 86 * (RANDOM % 3))) py=$((y + h - 23))
            event="box \"$title\" button at $px,$py"
            xdotool mousemove "$px" "$py" click --delay 1 1
        elif ((r < 85)); then
            local key=${BOX_KEYS[RANDOM % ${#BOX_KEYS[@]}]}
            event="box \"$title\" key $key"
            xdotool key --delay 1 "$key"
        else
            px=$((x + RANDOM % w)) py=$((y + RANDOM % h))
            event="box \"$title\" click $px,$py"
            xdotool mousemove "$px" "$py" click --delay 1 1
        fi
        return
    fi
    local cx cy
    if ((RANDOM % 2)) && random_control_point "$title"; then
        px=$((x + cx)) py=$((y + cy))
    else
        px=$((x + RANDOM % w)) py=$((y + RANDOM % h))
    fi
    if ((r < 70)) && in_no_go "$px" "$py"; then
        event="skipped $px,$py"
        return
    fi
    if ((r < 55)); then
        event="\"$title\" click $px,$py"
        xdotool mousemove "$px" "$py" click --delay 1 1
    elif ((r < 63)); then
        event="\"$title\" double click $px,$py"
        xdotool mousemove "$px" "$py" click --repeat 2 --delay 80 1
    elif ((r < 70)); then
        event="\"$title\" right click $px,$py"
        xdotool mousemove "$px" "$py" click --delay 1 3
    elif ((r < 96)); then
        local key=${SOAK_KEYS[RANDOM % ${#SOAK_KEYS[@]}]}
        event="key $key"
        xdotool key --delay 1 "$key"
    elif [ "$target" != "$main" ]; then
        # The close box of the window's frame, where it has one.
        px=$((x + w - 11)) py=$((y - 11))
        event="\"$title\" close box $px,$py"
        in_no_go "$px" "$py" && event="skipped $event" && return
        xdotool mousemove "$px" "$py" click --delay 1 1
    else
        event="nothing"
    fi
}

soak_random_input() {
    local n=0 deadline=$((SECONDS + SOAK_SECONDS)) event
    RANDOM=$SOAK_SEED
    # The main menu stays where it was centred: its title bar and menu bar are left alone.
    local main
    main=$(find_window "$MAIN_TITLE")
    soak_menu_bar=$(main_menu_bar_height "$main")
    window_box "$main" || return 1
    no_go=($((box_x - 40)) $((box_y - 40)) $((box_x + box_w + 40)) $((box_y + soak_menu_bar)))
    load_controls
    : >"$WORK/soak-events.log"
    while ((n < SOAK_EVENTS && SECONDS < deadline)); do
        if ! app_running; then
            wait "$SOAK_APP"
            local status=$?
            SOAK_APP=""
            fail 8-soak-02-ended "the program ended during random input (status $status) after" \
                "$n events; the last ones are at the end of soak-events.log" || return 1
        fi
        n=$((n + 1))
        soak_event
        echo "$n $event" >>"$WORK/soak-events.log"
        ((n % 500 == 0)) && shot "8-soak-01-event-$n"
    done
    echo "e2e:   $n random events in $((SECONDS - deadline + SOAK_SECONDS)) s (seed $SOAK_SEED)"
    shot 8-soak-02-end-of-input
}

# Answers every box with its rightmost button, closes open lists, the installer window
# (its Cancel) and the sub-menus (their Cancel) until only the main menu is left.
soak_back_to_main() {
    local id title main="" others=() last="" same=0
    for _ in $(seq 200); do
        app_running || fail 8-soak-03-ended "the program ended while going back to the main menu" ||
            return 1
        main="" others=()
        for id in $(visible_windows); do
            title=$(window_title "$id")
            if [[ "$title" =~ $MAIN_TITLE ]]; then main=$id; else others+=("$id"); fi
        done
        if ((${#others[@]} == 0)); then
            [ -n "$main" ] && return 0
            sleep 0.1
            continue
        fi
        # The topmost box first, then the installer window, then any other window.
        local target="" t
        for t in "${others[@]}"; do
            title=$(window_title "$t")
            [ -n "$title" ] && ! [[ "$title" =~ $WINDOW_TITLES ]] && target=$t
        done
        if [ -z "$target" ]; then
            for t in "${others[@]}"; do
                [ -z "$(window_title "$t")" ] && target=$t
            done
        fi
        [ -z "$target" ] && target=$(find_window "$COPY_TITLE")
        [ -z "$target" ] && target=${others[0]}
        title=$(window_title "$target")
        # The same window left over for long did not react to what a user does.
        if [ "$target" = "$last" ]; then same=$((same + 1)); else same=0 last=$target; fi
        ((same < 25)) ||
            fail 8-soak-03-stuck "window \"$title\" does not react (disabled?); $(visible_titles)" ||
            return 1
        if [ -z "$title" ]; then
            xdotool key Escape
        elif ! [[ "$title" =~ $WINDOW_TITLES ]]; then
            if (($(box_button_count "$target") > 0)); then
                click_box_button "$target" 0
            else
                xdotool key Escape
            fi
        else
            # Brought to the front first, as a user would, since another window may cover it.
            xdotool windowactivate --sync "$target" 2>/dev/null || true
            # shellcheck disable=SC2046
            click_twips "$target" $(cancel_of "$title")
        fi
        sleep 0.2
    done
    fail 8-soak-03-stuck "could not get back to the main menu; $(visible_titles)"
}

# Opens each sub-menu from the main menu and leaves it by its Cancel; a disabled window
# would not react. Then the main menu's about box, and Exit.
soak_check_windows() {
    local main entry area title id n=0
    main=$(wait_window "$MAIN_TITLE" 8-soak-04-main-menu "the main menu") || return 1
    shot 8-soak-04-main-menu
    for entry in "4 224 181 34:Veltrane FS98 Aircraft" "4 256 182 34:Veltrane CD-ROM Scenery" \
        "17 288 169 30:Veltrane FS Utilities" "53 318 196 29:Veltrane's Essential Tools" \
        "53 347 299 32:Software Demonstrations" "376 360 169 97:Form1"; do
        area=${entry%%:*} title=${entry#*:} n=$((n + 1))
        local name="8-soak-05-check-$n"
        # shellcheck disable=SC2086
        click_main "$main" $area
        id=$(wait_window "^${title//./\\.}\$" "$name-open" "window \"$title\" from the main menu") ||
            return 1
        shot "$name-open"
        # shellcheck disable=SC2046
        click_twips "$id" $(cancel_of "$title")
        wait_gone "$id" "$name-cancel" "window \"$title\" (its Cancel)" || return 1
        wait_window "$MAIN_TITLE" "$name-main-menu" "the main menu after \"$title\"" >/dev/null ||
            return 1
    done
    click_main "$main" 1 0 543 117
    answer_box '^Veltrane 98 CD-ROM$' 1 0 8-soak-06-about "the about box (OK)" || return 1
    focus_by_click "$main" 450 $((200 + $(main_menu_bar_height "$main"))) 8-soak-07-exit \
        "the main menu" || return 1
    xdotool key ctrl+e
    answer_box '^Veltrane 98 CD-ROM$' 2 1 8-soak-07-exit "the Exit confirmation (OK/Cancel)" ||
        return 1
    local deadline=$((SECONDS + WAIT_SECONDS)) status
    while app_running && ((SECONDS < deadline)); do sleep 0.1; done
    app_running && { fail 8-soak-08-ended "the program still runs after Exit, OK" || return 1; }
    wait "$SOAK_APP"
    status=$?
    SOAK_APP=""
    ((status == 0)) || fail 8-soak-08-ended "the program ended with status $status, expected 0"
}

step_soak() {
    start_soak_program
    wait_window "$MAIN_TITLE" 8-soak-01-start "the main menu of the soak run" >/dev/null || {
        sed 's/^/e2e:   program: /' "$WORK/soak-veltrane.log" | tail -n 5
        return 1
    }
    shot 8-soak-01-start
    soak_random_input || return 1
    soak_back_to_main || return 1
    shot 8-soak-03-back-at-main-menu
    soak_check_windows
}

run_soak_step() {
    local name="8 soak: random input, then every window still reacts"
    if ! bash "$SRC/tests/support/private-mounts.sh" printenv VELTRANE_PRIVATE_MOUNTS \
        >/dev/null 2>&1; then
        echo "e2e: $name: SKIPPED: no mount namespace of its own here (it needs root, or a" \
            "kernel that allows user namespaces); random input must not run with the host's" \
            "root writable"
        return
    fi
    run_step "$name" step_soak
}
