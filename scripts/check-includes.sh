#!/usr/bin/env bash
# Checks that the includes of src/ run downward only: a file may include its own folder and the
# folders of a lower rank, never a folder of its own rank or above. A file of src/ names every project
# header by its folder ("editor/frm3318m200.h", never "frm3318m200.h"), and every folder that holds
# code or is included from has a rank below; a sub-folder of a layer ("editor/pages") counts only once
# it is ranked here. Also, in every C or C++ file of src/, tests/, bench/ and fuzz/, whatever its
# ending (.hpp and .cc too): a project header is included in double quotes by its path from src/ (or
# tests/), never in angle brackets, and no include path climbs with ".." or takes a detour through ".";
# every include names its file itself, in double quotes or angle brackets: an include through a macro
# (#define X "app/frmMDI.h", #include X) would hide where it leads from these rules, and is refused, as are
# an #include_next (it takes the next file of its name along the search path, wherever that lies) and an
# include line with a comment before the file's name (#include /* c */ "app/frmMDI.h"; a comment after it is
# fine), which this check does not read past. Each is told by what was found.
# Inside editor/, the document window stands above its pages and its backup copies: no file but its
# own includes editor/frm3318m200.h. The code of src/ is in .h and .cpp files only, so that the rank
# rules see all of it: any other file there but a CMakeLists.txt is refused. Prints every include or
# file that breaks a rule and exits 1 when there is one.
#
# The ranks are the numbers of the layers in docs/DEVELOPING.md, "How the code is laid out":
#   rank 1  base                      text, number and time routines, errors
#   rank 2  document                  the configuration document, its file, codecs, ladder cells
#   rank 3  comm report               device records and protocol; the report's text
#   rank 4  platform                  stand-ins for the operating system's services
#   rank 5  widgets                   shared controls and helpers of every window
#   rank 6  serial                    the serial link and its dialogs
#   rank 7  hsc ladder messages       the features that edit one part of the document
#   rank 8  monitor printing          the features that show or print what the others edit
#   rank 9  editor                    the document window
#   rank 10 app                       the main window, files, options
#   rank 11 main.cpp and any other file at the top of src/
#
# Inside widgets/, the entry field and its checks stand in an order of their own (the table ENTRY_RANK below): a
# file of that table includes a header of the table only from a lower rank or from its own file (FieldLeaving.cpp
# is part of EntryField), never one beside or above it. The other files of widgets/ stand outside this order.
#   rank 3  EntryField (with FieldLeaving.cpp)    the field, its kinds of entry, its check and commit
#   rank 2  CheckBeforeActing                     the check before another control acts
#   rank 2  SelectOnEntry, PasteRule              the selection as a box is entered; what a paste puts in
#   rank 1  PageKeys                              the document's page keys, handed the check by the filter
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A RANK=(
  [base]=1 [document]=2 [comm]=3 [report]=3 [platform]=4 [widgets]=5 [serial]=6
  [hsc]=7 [ladder]=7 [messages]=7 [monitor]=8 [printing]=8 [editor]=9 [app]=10
)

declare -A ENTRY_RANK=(
  [EntryField]=3 [FieldLeaving]=3 [CheckBeforeActing]=2 [SelectOnEntry]=2 [PasteRule]=2 [PageKeys]=1
)
declare -A PART_OF=([FieldLeaving]=EntryField)

bad=0

KM391_CXX_SOURCE='.*\.(h|hh|hpp|hxx|h\+\+|H|inl|ipp|tcc|tpp|ixx|cppm|c|cc|cpp|cxx|c\+\+|C)'

# One grep reads every include of the four trees; the rules below run in this shell, without a
# program started per file or per line.
# Every C or C++ source and header counts, whatever its ending (.h, .hpp, .cc, .cxx, .inl, ...): src/
# holds only .h and .cpp files (below), and the other three trees are read the same way whatever they hold.
comment='/\*.*\*/[[:space:]]*'  # a comment before "#" or between "#" and "include" still makes an include line
mapfile -t includes < <(find src tests bench fuzz -type f -regextype posix-extended \
                          -regex "$KM391_CXX_SOURCE" -print0 2>/dev/null |
                        xargs -0 grep -HE "^[[:space:]]*($comment)?#[[:space:]]*($comment)?include" | sort || true)

blanks=$' \t' ends=$' \t\r'
for found in "${includes[@]}"; do
  file=${found%%:*}
  line=${found#*:}
  # The line read in order: "#", "include", the file's name, each after blanks; anything else there is told by
  # what it is.
  rest=${line#"${line%%[!$blanks]*}"}
  shown=${rest%"${rest##*[!$ends]}"}
  why=
  if [[ "$rest" == /[*/]* ]]; then
    why="a comment inside the include line, before the file's name (put it after the name)"
  else
    rest=${rest#\#}
    rest=${rest#"${rest%%[!$blanks]*}"}
    if [[ "$rest" == /[*/]* ]]; then
      why="a comment inside the include line, before the file's name (put it after the name)"
    elif [[ "$rest" == include_next* ]]; then
      why="an #include_next, which takes the next file of its name along the search path, wherever that lies; include the file by its path"
    fi
  fi
  target=${rest#include}
  target=${target#"${target%%[!$blanks]*}"}
  target=${target%"${target##*[!$ends]}"}
  quote=${target:0:1}
  path=${target:1}; path=${path%%[\">]*}
  if [ -z "$why" ]; then
    case "$target" in
      '"'* | '<'*) ;;
      /[*/]*) why="a comment inside the include line, before the file's name (put it after the name)" ;;
      [A-Za-z_]*) why="an include through a macro ($target), which hides where it leads; name the file in double quotes or angle brackets" ;;
      '\'*) why="an include whose file is named on the next line (a backslash carries the line on); name it on the include line" ;;
      '') why="an include that names no file" ;;
      *) why="an include of $target, not a file named in double quotes or angle brackets" ;;
    esac
  fi
  if [ -n "$why" ]; then
    echo "$file: $shown: $why"
    bad=1; continue
  elif [[ "/$path/" == */../* ]]; then
    echo "$file: includes $target, a path with \"..\""; bad=1; continue
  elif [[ "/$path/" == */./* ]]; then
    echo "$file: includes $target, a path with \"./\""; bad=1; continue
  elif [ "$quote" = "<" ] && [ -n "${RANK[${path%%/*}]+x}" ] && [ "${path%%/*}" != "$path" ]; then
    echo "$file: includes $target, a project header in angle brackets"; bad=1; continue
  fi
  [ "${file%%/*}" = src ] && [ "$quote" = '"' ] || continue

  # src/: by folder, downward only.
  own=${file#src/}
  if [ "${own%/*}" = "$own" ]; then
    from=11 # main.cpp and other files at the top
    folder=
  else
    folder=${own%/*}
    [ -n "${RANK[$folder]+x}" ] || continue # told below
    from=${RANK[$folder]}
  fi
  if [ "${path%/*}" = "$path" ]; then
    echo "$file: includes \"$path\" without its folder; name it by its path from src/"; bad=1; continue
  fi
  tfolder=${path%/*}
  if [ -z "${RANK[$tfolder]+x}" ]; then
    echo "$file: includes \"$path\" from a folder with no rank ('$tfolder')"; bad=1
  elif [ "$tfolder" != "$folder" ] && [ "${RANK[$tfolder]}" -ge "$from" ]; then
    echo "$file: includes \"$path\" (rank ${RANK[$tfolder]}) from rank $from"; bad=1
  elif [ "$path" = editor/frm3318m200.h ] && [ "$folder" = editor ] && [[ "$own" != editor/frm3318m200.* ]]; then
    # The pages and the backup copies reach the document window through what it hands them (TabHost).
    echo "$file: includes \"editor/frm3318m200.h\", the window above it"; bad=1
  elif [ "$folder" = widgets ] && [ "$tfolder" = widgets ]; then
    # The entry field's own order inside widgets/.
    stem=${own##*/}; stem=${stem%.*}
    tstem=${path##*/}; tstem=${tstem%.*}
    if [ -n "${ENTRY_RANK[$stem]+x}" ] && [ -n "${ENTRY_RANK[$tstem]+x}" ] &&
       [ "${PART_OF[$stem]:-$stem}" != "${PART_OF[$tstem]:-$tstem}" ] &&
       [ "${ENTRY_RANK[$tstem]}" -ge "${ENTRY_RANK[$stem]}" ]; then
      echo "$file: includes \"$path\" (rank ${ENTRY_RANK[$tstem]} of the entry field's order in widgets/) from rank ${ENTRY_RANK[$stem]}"
      bad=1
    fi
  fi
done

# Every file of src/ is a .h or .cpp file (or a CMakeLists.txt) and sits at the top or in a ranked folder.
while IFS= read -r file; do
  case "$file" in
    *.h | *.cpp | */CMakeLists.txt) ;;
    *) echo "$file: not a .h or .cpp file, whose includes this check would not read"; bad=1; continue ;;
  esac
  [ "${file##*/}" = CMakeLists.txt ] && continue
  own=${file#src/}
  folder=${own%/*}
  if [ "$folder" != "$own" ] && [ -z "${RANK[$folder]+x}" ]; then
    echo "$file: its folder '$folder' has no rank in scripts/check-includes.sh"; bad=1
  fi
done < <(find src ! -type d | sort)

if [ "$bad" -ne 0 ]; then
  echo "Includes must run downward only (see the ranks at the top of scripts/check-includes.sh), name"
  echo "project headers in double quotes by their folder and never take a path through \"..\" or \".\";"
  echo "every include names its file in double quotes or angle brackets, never through a macro, with no"
  echo "comment before it and never by #include_next;"
  echo "in editor/, only the document window's own files include editor/frm3318m200.h; in widgets/, the entry"
  echo "field's files include only lower ranks of their order (ENTRY_RANK); the code of src/"
  echo "is in .h and .cpp files."
  exit 1
fi
echo "Includes run downward: passed"
