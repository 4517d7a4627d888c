# The asset pipeline: turns the sources under assets/ into the run-time folders beside the
# executable ("textures/1x", "fonts/1x", "audio", plus "words" and "particles" when present).
#   textures  assets/textures/*.svg -> textures/1x/<name>.png   (rsvg-convert)
#   splash    assets/splash/*.svg   -> <name>.png beside the executable, apart from the folders
#   fonts     free faces from Debian packages -> fonts/1x/<name>.png + .json   (our font_baker)
#   sounds    assets/sounds/recipes.tsv -> audio/<name>.ogg   (sox, from silence)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)

set(WENDRAKE_RUNTIME_DIR ${CMAKE_BINARY_DIR})
set(ASSET_SRC ${CMAKE_SOURCE_DIR}/assets)
set(ASSET_OUTPUTS)

# --- the font baker, a build-time tool over SDL_ttf
add_executable(font_baker tools/font_baker/font_baker.cpp)
target_link_libraries(font_baker PRIVATE wendrake_options SDL2::SDL2 SDL2_image::SDL2_image PkgConfig::SDL2_TTF nlohmann_json::nlohmann_json)
# Sanitised builds: the tool's leak report would fail the build over the font library's caches.
set(TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)

# --- textures
file(GLOB TEXTURE_SOURCES CONFIGURE_DEPENDS ${ASSET_SRC}/textures/*.svg)
foreach(svg IN LISTS TEXTURE_SOURCES)
  get_filename_component(name ${svg} NAME_WE)
  set(png ${WENDRAKE_RUNTIME_DIR}/textures/1x/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WENDRAKE_RUNTIME_DIR}/textures/1x
    COMMAND ${RSVG_CONVERT} ${svg} -o ${png}
    DEPENDS ${svg} COMMENT "texture ${name}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${png})
endforeach()

file(GLOB SPLASH_SOURCES CONFIGURE_DEPENDS ${ASSET_SRC}/splash/*.svg)
foreach(svg IN LISTS SPLASH_SOURCES)
  get_filename_component(name ${svg} NAME_WE)
  set(png ${WENDRAKE_RUNTIME_DIR}/${name}.png)
  add_custom_command(OUTPUT ${png} COMMAND ${RSVG_CONVERT} ${svg} -o ${png}
    DEPENDS ${svg} COMMENT "splash ${name}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${png})
endforeach()

# --- fonts: name|face file|pixel size|line height in em|only these characters|atlas of, the
# last three optional. The myriad family is a humanist sans, soopa a bold rounded display face,
# tutano a compact sans for small print. myriad_200 draws only the points balloon ("+" and a
# number), so it bakes only those. myriad_vector_50 serves the marked-up help label, whose
# longest texts take five lines of its 300-high box, so it keeps a leading of 1.2 em (the face's
# own is about 1.36); its glyphs are myriad_50's, so it shares that atlas.
set(FONT_DIRS /usr/share/fonts/truetype/open-sans /usr/share/fonts/truetype/comfortaa /usr/share/fonts/opentype/cabin)
find_file(FACE_MYRIAD OpenSans-Semibold.ttf PATHS ${FONT_DIRS} NO_DEFAULT_PATH REQUIRED)
find_file(FACE_SOOPA Comfortaa-Bold.ttf PATHS ${FONT_DIRS} NO_DEFAULT_PATH REQUIRED)
find_file(FACE_TUTANO Cabin-SemiBold.otf PATHS ${FONT_DIRS} NO_DEFAULT_PATH REQUIRED)
set(FONT_TABLE
  "myriad_25|${FACE_MYRIAD}|25" "myriad_30|${FACE_MYRIAD}|30" "myriad_40|${FACE_MYRIAD}|40"
  "myriad_50|${FACE_MYRIAD}|50" "myriad_90|${FACE_MYRIAD}|90" "myriad_200|${FACE_MYRIAD}|200||+-0123456789"
  "soopa_90|${FACE_SOOPA}|90" "tutano_35|${FACE_TUTANO}|35" "myriad_vector_50|${FACE_MYRIAD}|50|1.2||myriad_50")
foreach(entry IN LISTS FONT_TABLE)
  string(REPLACE "|" ";" parts "${entry}")
  list(LENGTH parts nparts)
  foreach(i RANGE 5)
    set(field${i})
    if(i LESS nparts)
      list(GET parts ${i} field${i})
    endif()
  endforeach()
  set(name ${field0})
  set(base ${WENDRAKE_RUNTIME_DIR}/fonts/1x/${name})
  set(options ${field3})
  set(outputs ${base}.json)
  set(depends font_baker ${field1})
  if(NOT "${field4}" STREQUAL "")
    list(APPEND options --chars ${field4})
  endif()
  if(NOT "${field5}" STREQUAL "")
    list(APPEND options --atlas-of ${field5})
    list(APPEND depends ${WENDRAKE_RUNTIME_DIR}/fonts/1x/${field5}.png)
  else()
    list(APPEND outputs ${base}.png)
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WENDRAKE_RUNTIME_DIR}/fonts/1x
    COMMAND ${TOOL_ENV} $<TARGET_FILE:font_baker> ${field1} ${field2} ${base} ${options}
    DEPENDS ${depends} COMMENT "font ${name}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${outputs})
endforeach()
# The faces' licences travel with the baked fonts.
foreach(pkg fonts-open-sans fonts-comfortaa fonts-cabin)
  set(lic ${WENDRAKE_RUNTIME_DIR}/fonts/licences/${pkg}.txt)
  add_custom_command(OUTPUT ${lic}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WENDRAKE_RUNTIME_DIR}/fonts/licences
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/${pkg}/copyright ${lic}
    DEPENDS /usr/share/doc/${pkg}/copyright VERBATIM)
  list(APPEND ASSET_OUTPUTS ${lic})
endforeach()

# --- sounds: one line a sound, "name<TAB>effects"; names may hold spaces.
set(SOUND_RECIPES ${ASSET_SRC}/sounds/recipes.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOUND_RECIPES})
file(STRINGS ${SOUND_RECIPES} recipe_lines)
foreach(line IN LISTS recipe_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(FIND "${line}" "\t" tab)
  string(SUBSTRING "${line}" 0 ${tab} name)
  math(EXPR after "${tab} + 1")
  string(SUBSTRING "${line}" ${after} -1 effects)
  separate_arguments(effect_args UNIX_COMMAND "${effects}")
  set(ogg "${WENDRAKE_RUNTIME_DIR}/audio/${name}.ogg")
  add_custom_command(OUTPUT "${ogg}"
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WENDRAKE_RUNTIME_DIR}/audio
    COMMAND ${SOX} -q -n -r 44100 -c 1 "${ogg}" ${effect_args}
    DEPENDS ${SOUND_RECIPES} COMMENT "sound ${name}" VERBATIM)
  list(APPEND ASSET_OUTPUTS "${ogg}")
endforeach()

# --- data copied as it is
foreach(folder words particles)
  if(IS_DIRECTORY ${ASSET_SRC}/${folder})
    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${ASSET_SRC}/${folder}/*)
    foreach(f IN LISTS data_files)
      file(RELATIVE_PATH rel ${ASSET_SRC} ${f})
      set(dst "${WENDRAKE_RUNTIME_DIR}/${rel}")
      add_custom_command(OUTPUT "${dst}" COMMAND ${CMAKE_COMMAND} -E copy "${f}" "${dst}"
        DEPENDS "${f}" VERBATIM)
      list(APPEND ASSET_OUTPUTS "${dst}")
    endforeach()
  endif()
endforeach()

add_custom_target(assets ALL DEPENDS ${ASSET_OUTPUTS})
add_dependencies(wendrake assets)
