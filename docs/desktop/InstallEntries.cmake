# Writes the desktop entries into the installed program folder at install time, naming the
# programs and the icon where they were installed. The folder goes in escaped as the desktop entry
# format asks, so that blanks, quotes, dollars, percents or backslashes in it keep the entries
# valid. ZQ7_DESKTOP_SOURCE is the folder of the entry templates.
set(folder "${CMAKE_INSTALL_PREFIX}")

# A string value: a backslash and the control characters as escape sequences.
macro(zq7_string_escape var)
  string(REPLACE "\\" "\\\\" ${var} "${${var}}")
  string(REPLACE "\n" "\\n" ${var} "${${var}}")
  string(REPLACE "\t" "\\t" ${var} "${${var}}")
  string(REPLACE "\r" "\\r" ${var} "${${var}}")
endmacro()

set(ZQ7_FOLDER "${folder}")
zq7_string_escape(ZQ7_FOLDER)

# An argument of Exec, written in double quotes: a backslash, quote, backquote or dollar behind a
# backslash, the whole escaped as a string value, and a percent sign doubled. The folder is never
# the program of Exec: GLib looks for the program before it undoes the doubled percent signs, and
# menus built on GLib drop an entry whose program it cannot find. So env starts the program in it.
set(ZQ7_FOLDER_ARGUMENT "${folder}")
string(REPLACE "\\" "\\\\" ZQ7_FOLDER_ARGUMENT "${ZQ7_FOLDER_ARGUMENT}")
string(REPLACE "\"" "\\\"" ZQ7_FOLDER_ARGUMENT "${ZQ7_FOLDER_ARGUMENT}")
string(REPLACE "`" "\\`" ZQ7_FOLDER_ARGUMENT "${ZQ7_FOLDER_ARGUMENT}")
string(REPLACE "$" "\\$" ZQ7_FOLDER_ARGUMENT "${ZQ7_FOLDER_ARGUMENT}")
zq7_string_escape(ZQ7_FOLDER_ARGUMENT)
string(REPLACE "%" "%%" ZQ7_FOLDER_ARGUMENT "${ZQ7_FOLDER_ARGUMENT}")

foreach(entry zq7 zq7-gview)
  set(target "$ENV{DESTDIR}${folder}/share/applications/${entry}.desktop")
  configure_file("${ZQ7_DESKTOP_SOURCE}/${entry}.desktop.in" "${target}" @ONLY)
  message(STATUS "Installing: ${target}")
endforeach()
