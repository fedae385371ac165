# The languages of the interface, in the order of the language menu: each a code, which names
# translations/vantrel_<code>.ts, and the language's name in that language. English is the
# language of the source texts; its file holds only the forms of counts.
set(VANTREL_LANGUAGES
  zh_CN "简体中文"
  en "English")

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(VANTREL_TRANSLATIONS_DIR ${CMAKE_CURRENT_LIST_DIR})

# vantrel_language_set(<target> LANGUAGES <code> <name>… [DIRECTORIES <dir>…])
# An object library holding the list and the compiled translations, under :/vantrel/i18n. An
# executable that links it ships those languages. A language's file is the first
# vantrel_<code>.ts found in DIRECTORIES, then in translations/.
function(vantrel_language_set target)
  cmake_parse_arguments(L "" "" "LANGUAGES;DIRECTORIES" ${ARGN})
  list(LENGTH L_LANGUAGES count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "vantrel_language_set(${target}): LANGUAGES takes pairs of code and name")
  endif()
  set(out ${CMAKE_BINARY_DIR}/i18n/${target})
  set(entries)
  set(qm_files)
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last} 2)
    math(EXPR name_index "${index} + 1")
    list(GET L_LANGUAGES ${index} code)
    list(GET L_LANGUAGES ${name_index} name)
    set(ts_file)
    foreach(directory IN LISTS L_DIRECTORIES VANTREL_TRANSLATIONS_DIR)
      if(NOT ts_file AND EXISTS ${directory}/vantrel_${code}.ts)
        set(ts_file ${directory}/vantrel_${code}.ts)
      endif()
    endforeach()
    if(NOT ts_file)
      message(FATAL_ERROR "No translations for the language ${code}: vantrel_${code}.ts")
    endif()
    string(REPLACE "\\" "\\\\" json_name "${name}")
    string(REPLACE "\"" "\\\"" json_name "${json_name}")
    list(APPEND entries "  {\"code\": \"${code}\", \"name\": \"${json_name}\"}")
    add_custom_command(OUTPUT ${out}/vantrel_${code}.qm
      COMMAND Qt6::lrelease -silent ${ts_file} -qm ${out}/vantrel_${code}.qm
      DEPENDS ${ts_file}
      COMMENT "Compiling the ${code} translations of ${target}")
    list(APPEND qm_files ${out}/vantrel_${code}.qm)
  endforeach()
  list(JOIN entries ",\n" entries)
  file(CONFIGURE OUTPUT ${out}/languages.json CONTENT "[\n${entries}\n]\n" @ONLY)
  add_library(${target} OBJECT)
  set_source_files_properties(${qm_files} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} ${target}_i18n PREFIX /vantrel/i18n BASE ${out}
    FILES ${out}/languages.json ${qm_files})
endfunction()
