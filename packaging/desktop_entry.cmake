# Runs at install time: writes the desktop entry for the prefix actually installed to (which
# `cmake --install --prefix` may have changed since configuring) and installs it.
# Expects QD_DESKTOP_TEMPLATE, QD_WORK_DIR, QD_BINDIR and QD_DATADIR.

get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(binary "${prefix}/${QD_BINDIR}/quantum-demos")
set(shareFolder "${prefix}/${QD_DATADIR}/quantum-demos")

if(prefix MATCHES "[\n\r]")
  message(FATAL_ERROR "The install prefix contains a line break: no desktop entry can point into it.")
endif()

# Exec= is a command line: % is doubled, and an argument with a reserved character is quoted, with
# " ` $ \ escaped inside the quotes.
string(REPLACE "%" "%%" exec "${binary}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()

# Every value is a string in which a backslash is written twice.
string(REPLACE "\\" "\\\\" QD_DESKTOP_EXEC "${exec}")
string(REPLACE "\\" "\\\\" QD_DESKTOP_PATH "${shareFolder}")

# The icon theme is searched under /usr/share and /usr/local/share; anywhere else the entry names the file.
if(prefix STREQUAL "/usr" OR prefix STREQUAL "/usr/local")
  set(QD_DESKTOP_ICON "quantum-demos")
else()
  string(REPLACE "\\" "\\\\" QD_DESKTOP_ICON "${shareFolder}/quantum-demos.png")
endif()

# One file per destination, so that installs into different places can run at the same time.
string(MD5 destination "$ENV{DESTDIR}${prefix}")
set(entry "${QD_WORK_DIR}/${destination}/quantum-demos.desktop")
configure_file("${QD_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${prefix}/${QD_DATADIR}/applications" TYPE FILE FILES "${entry}")
