# Layering: which module may use which, and a test that holds every file to it.
#
# GAME_LAYERS is the table the README shows: a folder, then the top-level folders whose
# libraries it may link and include. The most specific folder wins (app/game before app).
# On top of the table, a file may include only headers of its own target's folders and of
# the libraries that target links, directly or through them, so an undeclared dependency
# fails too. The check runs as the ctest test "layering" (cmake/CheckLayering.cmake).
set(GAME_LAYERS
  "engine:engine"
  "core:engine"
  "services:engine,core"
  "feedback:engine,core,services"
  "cameras:engine,core"
  "art:engine"
  "ui:engine,core,services,feedback"
  "economy:engine,core,services,feedback,ui"
  "puzzle:engine,core,art"
  "flow:engine,core,services,feedback,ui,economy,cameras,art,puzzle"
  "daily:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle"
  "devtools:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle"
  "levelkit:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle"
  "app/game:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle,devtools,daily"
  "app:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle,devtools,levelkit,daily"
  "app/game/tests:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle,devtools,levelkit,app,daily"
  "tests:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle,devtools,levelkit,app,tests,daily"
  "fuzz:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle,devtools,levelkit,app,fuzz,daily"
  "bench:engine,core,services,feedback,cameras,art,ui,economy,flow,puzzle,devtools,levelkit,app,bench,daily")

# Links that cross the table and stand anyway, as TARGET>LIBRARY: the game program's daily
# mode (app/game/DailyMode.h) makes and proves a board with the level kit, in a process of
# its own; the rest of the game never sees the kit.
set(GAME_LINKS_ALLOWED "game_daily_mode>game_levelkit" "vellmark>game_levelkit")

# Calls made by name through content that cross the table and stand anyway, as
# --allow Caller.field>Target.method for the content check (tests/layering, layering_content):
# the won panel's enable event starts the coin burst, a binding of the game scene.
set(GAME_CONTENT_CALLS_ALLOWED
  --allow "WinPanelView.onEnableEvent>CurrencyAnimationHandler.ClaimCurrencyGroupAnimationDelayed")

# Every target defined in DIR and below.
function(_game_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _game_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes what the check needs (each target's folder, sources and project dependencies) and
# registers the check with ctest. Call once, after every folder has been added.
function(game_add_layering_check)
  _game_collect_targets(${PROJECT_SOURCE_DIR} all)
  set(manifest "set(LAYERS \"${GAME_LAYERS}\")\n")
  string(APPEND manifest "set(LINKS_ALLOWED \"${GAME_LINKS_ALLOWED}\")\nset(TARGETS)\n")
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|INTERFACE_LIBRARY)$")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(sources "")
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(sources ${t} SOURCES)
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    set(deps "")
    foreach(l ${links})
      if(l IN_LIST all)
        list(APPEND deps ${l})
      endif()
    endforeach()
    set(files "")
    foreach(s ${sources})
      if(NOT IS_ABSOLUTE ${s})
        set(s ${PROJECT_SOURCE_DIR}/${dir}/${s})
      endif()
      file(RELATIVE_PATH s ${PROJECT_SOURCE_DIR} ${s})
      list(APPEND files ${s})
    endforeach()
    string(APPEND manifest "list(APPEND TARGETS ${t})\n"
           "set(${t}_TYPE ${type})\nset(${t}_DIR \"${dir}\")\n"
           "set(${t}_SOURCES \"${files}\")\nset(${t}_DEPS \"${deps}\")\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layering-manifest.cmake "${manifest}")
  add_test(NAME layering
           COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}
                   -DMANIFEST=${PROJECT_BINARY_DIR}/layering-manifest.cmake
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
endfunction()
