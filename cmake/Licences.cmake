# The licence texts of the libraries and fonts the game is built with go with the game
# (the credits say so, and their licences ask for it). Debian keeps each package's texts
# in /usr/share/doc/<package>/copyright; they are installed as licences/<package>.txt.
set(LUMENHOLD_LICENSED_PACKAGES
  libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libssl3 nlohmann-json3-dev
  libstb0 libharfbuzz0b libfreetype6 libfontconfig1 libcli11-dev fonts-noto-core fonts-noto-cjk)
foreach(package ${LUMENHOLD_LICENSED_PACKAGES})
  set(text "/usr/share/doc/${package}/copyright")
  if(EXISTS "${text}")
    install(FILES "${text}" DESTINATION share/lumenhold/licences RENAME "${package}.txt")
  else()
    message(WARNING "No licence text of ${package} at ${text}: the installed game will lack it")
  endif()
endforeach()
