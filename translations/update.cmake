# The shipped languages, and the targets that bring their files up to date with the code:
#   cmake --build build --target update_translations
# Every language's file takes every marked text of the interface; English's takes only the
# texts with a count, whose forms the source text alone cannot give.
vantrel_language_set(vantrel_languages LANGUAGES ${VANTREL_LANGUAGES})

file(GLOB_RECURSE VANTREL_TRANSLATED_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.qml)
list(SORT VANTREL_TRANSLATED_SOURCES)
# The same list for lupdate run by hand and by the completeness test.
list(JOIN VANTREL_TRANSLATED_SOURCES "\n" sources_text)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/i18n/sources.lst CONTENT "${sources_text}\n" @ONLY)
set(VANTREL_LUPDATE_OPTIONS -locations none)

set(translated_ts)
set(count_forms_ts)
list(LENGTH VANTREL_LANGUAGES count)
math(EXPR last "${count} - 1")
foreach(index RANGE 0 ${last} 2)
  list(GET VANTREL_LANGUAGES ${index} code)
  if(code STREQUAL "en")
    list(APPEND count_forms_ts ${VANTREL_TRANSLATIONS_DIR}/vantrel_en.ts)
  else()
    list(APPEND translated_ts ${VANTREL_TRANSLATIONS_DIR}/vantrel_${code}.ts)
  endif()
endforeach()

qt_add_lupdate(vantrel_languages
  TS_FILES ${translated_ts}
  SOURCES ${VANTREL_TRANSLATED_SOURCES}
  OPTIONS ${VANTREL_LUPDATE_OPTIONS})
# qt_add_lupdate takes one call per target; the count forms come from a second lupdate run.
add_custom_target(vantrel_languages_lupdate_counts
  COMMAND Qt6::lupdate ${VANTREL_LUPDATE_OPTIONS} -pluralonly -source-language en
    -target-language en @${CMAKE_BINARY_DIR}/i18n/sources.lst -ts ${count_forms_ts}
  VERBATIM)
add_dependencies(update_translations vantrel_languages_lupdate_counts)
