# The module graph: every engine module under src/platform, the engine's assembly of its
# systems, the game, the scenario runner and the executable, each with the modules it may use.
# A module sees the headers of the modules it names here (and of theirs), nothing else, so an
# include that leaves the graph fails to build. The graph has no cycle: cmake/CheckModules.cmake
# (the ctest test `module_graph`) checks it and every include against it.
#
#   lk_module(NAME [FOLDERS dir...] [DEPENDS module...] [LIBS imported-target...])
#
# FOLDERS defaults to src/platform/NAME; sources and headers are found there.

lk_module(core LIBS Threads::Threads)
lk_module(runtime DEPENDS core LIBS glm::glm)
lk_module(scene DEPENDS core runtime LIBS glm::glm nlohmann_json::nlohmann_json)
lk_module(tween DEPENDS scene)
lk_module(io DEPENDS scene LIBS SQLite::SQLite3)
lk_module(services DEPENDS io)
lk_module(physics DEPENDS scene LIBS PkgConfig::BULLET)
lk_module(nav DEPENDS physics io LIBS lk_recast)
lk_module(render DEPENDS io tween services LIBS Freetype::Freetype Fontconfig::Fontconfig PNG::PNG)
lk_module(input DEPENDS io render)
lk_module(ui DEPENDS input services)
lk_module(anim DEPENDS io)
lk_module(audio DEPENDS scene)
lk_module(scenario DEPENDS audio nav ui)
# Above the modules: the systems every world of the game runs with.
lk_module(engine DEPENDS anim audio nav ui)

# The game, one folder per subsystem; it uses the engine modules, not the assembly.
lk_module(game FOLDERS src/core src/player src/creatures src/levels src/interface src/audiovisual
  src/monetisation DEPENDS anim audio nav ui)
if(LK_WINDOW)
  lk_module(window DEPENDS audio input LIBS PkgConfig::SDL2 PkgConfig::EPOXY)
  set(lk_app_window window)
endif()
# The executable: window and headless front ends, the command line, the resource checker.
lk_module(app FOLDERS src/app DEPENDS engine scenario game ${lk_app_window})
