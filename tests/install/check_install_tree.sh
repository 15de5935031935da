#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and checks what lands there:
# the program, which must run from any directory and keep its data files in
# that directory, and both manual pages, where man looks for them and free
# of warnings.
# Usage: check_install_tree.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake_command=$1 build_dir=$2 version=$3
source "$(dirname "$0")/manual_pages.sh"

work=$(mktemp -d)
socket=hotel-install-$$
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake_command" --install "$build_dir" --prefix "$prefix" >"$work/install.log" ||
  fail "install failed: $(cat "$work/install.log")"

[[ -f $prefix/bin/hotel && -x $prefix/bin/hotel ]] || fail "no executable bin/hotel"
for page in share/man/man1/hotel.1 share/man/fr/man1/hotel.1; do
  [[ -f $prefix/$page ]] || fail "no $page"
  check_page_renders "$prefix/$page"
  grep -q "^\.TH HOTEL 1 .*\"hotel $version\"" "$prefix/$page" || fail "$page does not name version $version"
done
# man finds each page where it looks for that language.
[[ $(MANPATH=$prefix/share/man man -w hotel) == "$prefix/share/man/man1/hotel.1" ]] ||
  fail "man does not find the English page"
[[ $(MANPATH=$prefix/share/man man -L fr -w hotel) == "$prefix/share/man/fr/man1/hotel.1" ]] ||
  fail "man -L fr does not find the French page"

# A first start from an unrelated directory: the counters and the room file
# must appear there, and nowhere near the program.
run=$work/elsewhere
mkdir "$run"
printf 'set -g status off\n' >"$work/tmux.conf"
LC_ALL=C.UTF-8 tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s hotel -x 80 -y 25 -c "$run" \
  "'$prefix/bin/hotel'; echo \$? >'$work/status'"

screen_shows() {
  local text=$1
  for _ in $(seq 200); do
    tmux -L "$socket" capture-pane -p -t hotel 2>/dev/null | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  fail "the screen never showed \"$text\": $(tmux -L "$socket" capture-pane -p -t hotel 2>&1)"
}

screen_shows '~~~~~~~~~~~~~~~~~~~~~~~~~~'
tmux -L "$socket" send-keys -t hotel x
screen_shows 'Veuillez saisir le nombre de Chambres que contient'
tmux -L "$socket" send-keys -t hotel 7 Enter
screen_shows 'Le programme va maintenant se couper pour valider'
tmux -L "$socket" send-keys -t hotel x
for _ in $(seq 200); do
  [[ -s $work/status ]] && break
  sleep 0.1
done
[[ -s $work/status ]] || fail "the program did not end after the restart page"
[[ $(cat "$work/status") == 1 ]] || fail "exit status $(cat "$work/status"), expected 1"

[[ $(cat "$run/init.ini") == 7 && $(cat "$run/init.txt") == 7 ]] || fail "counters not written in the working directory"
[[ -f $run/chambre.txt && ! -s $run/chambre.txt ]] || fail "no empty chambre.txt in the working directory"
strays=$(find "$prefix" -name 'init.*' -o -name chambre.txt)
[[ -z $strays ]] || fail "data files written beside the program: $strays"
