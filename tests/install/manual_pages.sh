# shellcheck shell=bash
# Sourced by the install checks: fails the check with a message.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A manual page must format without a single warning, both through groff
# (preconv for the UTF-8 French page) and through man itself.
check_page_renders() {
  local page=$1 warnings
  warnings=$(groff -k -man -ww -z "$page" 2>&1) || fail "groff cannot format $page: $warnings"
  [[ -z $warnings ]] || fail "groff warns on $page: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
    fail "man cannot format $page: $warnings"
  [[ -z $warnings ]] || fail "man warns on $page: $warnings"
}
