# Unity builds (-DCMAKE_UNITY_BUILD=ON, as scripts/test and scripts/fuzz build): each target's
# sources are compiled in batches of eight, so the headers they share are parsed and their
# inline code generated once a batch instead of once a file.
#
# A file whose file-local names (an anonymous namespace's kDt, a fixture, a case table) are
# also another file's in the same target cannot share a batch with it; it is compiled alone.
# The build says so as a redefinition inside a Unity/unity_N_cxx.cxx file: add the file here.
# So is a file that replaces the global allocator: inlined into its neighbours' code, GCC sees
# their new paired with its free.
set(GAME_UNITY_ALONE
  app/game/SessionFile.cpp
  app/game/SessionRecording.cpp
  app/game/SessionSetup.cpp
  app/game/tests/DailyPlayTest.cpp
  app/game/tests/PlayThroughTest.cpp
  app/game/tests/ShopPlayTest.cpp
  app/game/tests/ShopTest.cpp
  tests/core/ExtensionTest.cpp
  tests/core/LogHelperTest.cpp
  tests/core/TweenHelperTest.cpp
  tests/levelkit/DailyBoardTest.cpp
  tests/levelkit/LevelAnalysisTest.cpp
  tests/levelkit/RegenerateTest.cpp
  tests/levelkit/TileDirectionsTest.cpp
  tests/engine/collision/CollisionTest.cpp
  tests/engine/content/DecodedValuesTest.cpp
  tests/engine/content/LimitsTest.cpp
  tests/engine/core/DispatchTest.cpp
  tests/engine/core/RoutineTest.cpp
  tests/engine/core/SceneTest.cpp
  tests/engine/physics/AllocationTest.cpp
  tests/engine/physics/ContactTest.cpp
  tests/engine/physics/OverlapTest.cpp
  tests/engine/render/RenderQualityTest.cpp
  tests/engine/tween/SequenceTest.cpp
  tests/engine/tween/TweenTest.cpp
  tests/engine/ui/PickerTest.cpp
  tests/engine/ui/RectTransformTest.cpp
  tests/feedback/SFXManagerTest.cpp
  tests/puzzle/BoardModelLevelTest.cpp
  tests/puzzle/DirectionTest.cpp
  tests/puzzle/GameSceneBindingsTest.cpp
  tests/services/sdk/AnalyticsDiskTest.cpp
  tests/services/sdk/AnalyticsFaultTest.cpp
  tests/ui/SettingsPanelViewTest.cpp
  tests/ui/SmallBehavioursTest.cpp
  tests/ui/VellmarkUIButtonTest.cpp
  tests/ui/WinPanelViewTest.cpp)

# Marks the files above, in the folder whose targets compile them (their own): called once
# every folder has joined the build.
function(game_unity_alone)
  foreach(file ${GAME_UNITY_ALONE})
    # The browser build has no test folders.
    if(EMSCRIPTEN AND file MATCHES "(^|/)tests/")
      continue()
    endif()
    get_filename_component(dir ${PROJECT_SOURCE_DIR}/${file} DIRECTORY)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${file} AND EXISTS ${dir}/CMakeLists.txt)
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} DIRECTORY ${dir}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
