# The C++ sources below the current folder, one path a line: git's view of a
# work tree's top (tracked and new files, build folders left out), every file
# of any other tree.
list_sources() {
  if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
    git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp'
  else
    find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||'
  fi
}
