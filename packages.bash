# The Debian packages the programs and their tests need: the one list that
# ./run and ./test read (sourced, not run).

# To build the programs: the compilers and CMake, and SDL2 for TALMERO's window
# (without it TALMERO still runs, its picture in the terminal).
build_packages=(cmake make g++ gcc libsdl2-dev)
# To run every test: GoogleTest, tmux for the terminal tests, python3 for the
# scripts that read screens, Xvfb and xauth for the window test and xdotool to
# type into the window, fuzzylite for the rules kernel's peer test, clang with
# its runtime for the clang sanitizer suite and libFuzzer.
test_packages=(libgtest-dev libgmock-dev tmux python3 diffutils xvfb xauth xdotool libfuzzylite-dev
               clang libclang-rt-dev)

# The packages named that are not installed, one a line. Without dpkg (not a
# Debian system) nothing can be told, and nothing is named.
missing_packages() {
  command -v dpkg-query >/dev/null || return 0
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

# Installs the packages named that are missing, where we can (as root, with
# apt-get), and sets the array `missing` to those still missing.
install_packages() {  # install_packages PACKAGE...
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "installing ${missing[*]}" >&2
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes apt-get install -y -qq "${missing[@]}"; } >/dev/null ||
      echo "apt-get could not install them" >&2
    mapfile -t missing < <(missing_packages "${missing[@]}")
  fi
}
