# Helpers for driving the program on an X display with real input (xdotool).
# Sourced by run-e2e.sh; expects DISPLAY, SHOTS (screenshot folder), FAILURES (a file that
# collects the reasons of failure) and APP (the program's process id) to be set.

# The window titles of the program's own windows; every other titled window is a box.
readonly MAIN_TITLE='^Veltrane \(c\) 1998 Brismoor Inc\.$'
readonly DEMOS_TITLE='^Software Demonstrations$'
readonly COPY_TITLE='^Copy Files To Your Flight Simulator Directory\.\.\.$'
readonly TOOLS_TITLE="^Veltrane's Essential Tools$"
readonly AIRCRAFT_TITLE='^Veltrane FS98 Aircraft$'
readonly SCENERY_TITLE='^Veltrane CD-ROM Scenery$'
readonly UTILITIES_TITLE='^Veltrane FS Utilities$'
readonly MAGAZINE_TITLE='^Form1$'
readonly WINDOW_TITLES="$MAIN_TITLE|$DEMOS_TITLE|$COPY_TITLE|$TOOLS_TITLE|$AIRCRAFT_TITLE|$SCENERY_TITLE|$UTILITIES_TITLE|$MAGAZINE_TITLE"

WAIT_SECONDS=${WAIT_SECONDS:-10}

# Keeps a screenshot of the whole screen: shot NAME (without .png).
shot() {
    import -window root "$SHOTS/$1.png" 2>/dev/null || echo "e2e: could not take screenshot $1.png" >&2
}

# Records why a step failed, with a screenshot of the moment, and fails: fail SHOT MESSAGE
# (also from command substitutions, hence the file).
fail() {
    shot "$1"
    echo "$2 (screenshot $1.png)" >>"$FAILURES"
    return 1
}

# The titles of the program's visible windows, for failure messages.
visible_titles() {
    local id titles=()
    for id in $(visible_windows); do
        titles+=("\"$(window_title "$id")\"")
    done
    ((${#titles[@]})) && echo "visible: ${titles[*]}" || echo "no window of the program is visible"
}

twips_to_pixels() { echo $(((2 * $1 + 15) / 30)); }

# The centre of a control designed in twips, in client pixels: centre_of LEFT TOP WIDTH HEIGHT
centre_of() {
    local left top width height
    left=$(twips_to_pixels "$1") top=$(twips_to_pixels "$2")
    width=$(twips_to_pixels "$3") height=$(twips_to_pixels "$4")
    echo "$((left + width / 2)) $((top + height / 2))"
}

app_running() { kill -0 "$APP" 2>/dev/null; }

# The program's visible windows, one id a line.
visible_windows() {
    xdotool search --all --onlyvisible --pid "$APP" --name '' 2>/dev/null
}

# The first visible window of the program whose title matches: find_window REGEX
find_window() {
    xdotool search --all --onlyvisible --pid "$APP" --name "$1" 2>/dev/null | head -n 1
}

window_title() { xdotool getwindowname "$1" 2>/dev/null; }

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# The client area's absolute place: "X Y"
window_place() {
    xwininfo -id "$1" 2>/dev/null |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
}

# The client area's size: "W H"
window_size() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
    echo "${WIDTH:-0} ${HEIGHT:-0}"
}

# Waits until a window of the program with a matching title is visible and has stopped
# moving, and prints its id: wait_window REGEX SHOT WHAT
wait_window() {
    local regex=$1 shotname=$2 what=$3 id="" place="" before="" deadline
    deadline=$((SECONDS + WAIT_SECONDS))
    while ((SECONDS < deadline)); do
        app_running || break
        id=$(find_window "$regex")
        if [ -n "$id" ]; then
            place=$(window_place "$id")
            if [ -n "$place" ] && [ "$place" = "$before" ]; then
                echo "$id"
                return 0
            fi
            before=$place
        fi
        sleep 0.1
    done
    app_running || fail "$shotname" "the program has ended while waiting for $what" || return 1
    fail "$shotname" "$what did not appear within ${WAIT_SECONDS} s; $(visible_titles)"
}

# Waits for a list or menu that opens over the windows (a window of the program without
# one of the windows' titles): wait_popup SHOT WHAT
wait_popup() {
    local deadline=$((SECONDS + WAIT_SECONDS)) id
    while ((SECONDS < deadline)); do
        for id in $(visible_windows); do
            [[ "$(window_title "$id")" =~ $WINDOW_TITLES ]] || return 0
        done
        sleep 0.05
    done
    fail "$1" "$2 did not open within ${WAIT_SECONDS} s"
}

# Waits until a window is no longer visible: wait_gone ID SHOT WHAT
wait_gone() {
    local id=$1 deadline=$((SECONDS + WAIT_SECONDS))
    while ((SECONDS < deadline)); do
        is_viewable "$id" || return 0
        sleep 0.1
    done
    fail "$2" "$3 did not close within ${WAIT_SECONDS} s"
}

# A left click at a point of a window's client area: click ID X Y
click() {
    xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# A left click at the centre of a control designed in twips: click_twips ID LEFT TOP WIDTH HEIGHT
click_twips() {
    local id=$1
    shift
    # shellcheck disable=SC2046
    click "$id" $(centre_of "$@")
}

# The main menu's client area lies below its menu bar; the click areas are in its pixels.
main_menu_bar_height() {
    local size
    size=$(window_size "$1")
    echo $((${size#* } - 454))
}

# A click at the centre of a click area of the main menu: click_main ID LEFT TOP WIDTH HEIGHT
click_main() {
    local bar
    bar=$(main_menu_bar_height "$1")
    click "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2 + bar))
}

# The buttons of a message box, counted from the right, as the box shows them: prints how
# many buttons sit where the measured layout puts them (80 x 24 px, 11 px from the client's
# right and bottom edges, 6 px apart).
box_button_count() {
    local id=$1 image size w h k right left cx cy top bottom probes
    image=$(mktemp --suffix=.png)
    if ! import -window "$id" "$image" 2>/dev/null; then
        rm -f "$image"
        echo 0
        return
    fi
    size=$(window_size "$id")
    w=${size% *} h=${size#* }
    probes="%[pixel:p{$((w - 3)),$((h - 3))}]"
    cy=$((h - 23)) top=$((h - 35)) bottom=$((h - 12))
    for k in 0 1 2; do
        right=$((w - 12 - 86 * k)) left=$((w - 91 - 86 * k)) cx=$((w - 51 - 86 * k))
        ((left >= 1 && top >= 1)) || break
        probes+=" %[pixel:p{$right,$cy}] %[pixel:p{$((right + 1)),$cy}]"
        probes+=" %[pixel:p{$left,$cy}] %[pixel:p{$((left - 1)),$cy}]"
        probes+=" %[pixel:p{$cx,$top}] %[pixel:p{$cx,$((top - 1))}]"
        probes+=" %[pixel:p{$cx,$bottom}] %[pixel:p{$cx,$((bottom + 1))}]"
    done
    # shellcheck disable=SC2207
    local colours=($(convert "$image" -format "$probes" info: 2>/dev/null))
    rm -f "$image"
    local background=${colours[0]} count=0 i
    for ((i = 1; i + 7 < ${#colours[@]}; i += 8)); do
        # Each probe pair: the button's edge, then the box's background just outside it.
        local j edges=yes
        for ((j = i; j < i + 8; j += 2)); do
            [ "${colours[j]}" != "$background" ] && [ "${colours[j + 1]}" = "$background" ] ||
                edges=""
        done
        [ -n "$edges" ] || break
        count=$((count + 1))
    done
    echo "$count"
}

# Clicks the k-th button from the right of a box (k = 0 for the rightmost).
click_box_button() {
    local size w h
    size=$(window_size "$1")
    w=${size% *} h=${size#* }
    click "$1" $((w - 51 - 86 * $2)) $((h - 23))
}

# Waits for a box, checks that it has the buttons expected and clicks one of them, then
# waits until it has closed: answer_box REGEX BUTTONS K SHOT WHAT
#   BUTTONS how many buttons the box has, K the one to click counted from the right
answer_box() {
    local regex=$1 buttons=$2 k=$3 shotname=$4 what=$5 id found
    id=$(wait_window "$regex" "$shotname" "$what") || return 1
    found=$(box_button_count "$id")
    shot "$shotname"
    ((found == buttons)) ||
        fail "$shotname" "$what: $found button(s) where the box layout puts them, expected $buttons" ||
        return 1
    click_box_button "$id" "$k"
    wait_gone "$id" "$shotname-after" "$what"
}

# Clicks into a window until it is the active one (a user's click on a free spot).
focus_by_click() { # ID X Y SHOT WHAT
    local deadline=$((SECONDS + WAIT_SECONDS))
    while ((SECONDS < deadline)); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        click "$1" "$2" "$3"
        sleep 0.2
    done
    fail "$4" "$5 did not take the focus"
}
