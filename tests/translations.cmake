# The translation files are complete for the code: every marked text has a finished entry in
# every language's file and every count its English forms; nothing left behind; no translation
# empty or equal to its source outside the texts that are the same in every language.
set(VANTREL_TRANSLATION_FILES)
list(LENGTH VANTREL_LANGUAGES language_count)
math(EXPR language_last "${language_count} - 1")
foreach(index RANGE 0 ${language_last} 2)
  list(GET VANTREL_LANGUAGES ${index} code)
  list(APPEND VANTREL_TRANSLATION_FILES ${VANTREL_TRANSLATIONS_DIR}/vantrel_${code}.ts)
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME translations_complete_test
  COMMAND Python3::Interpreter ${VANTREL_TEST_SUPPORT}/check_translations.py
    $<TARGET_FILE:Qt6::lupdate> ${CMAKE_BINARY_DIR}/i18n/sources.lst
    ${VANTREL_TRANSLATIONS_DIR}/same_in_every_language.txt ${VANTREL_TRANSLATION_FILES})
# The check itself, on small files with one fault each.
add_test(NAME translations_check_test
  COMMAND Python3::Interpreter ${VANTREL_TEST_SUPPORT}/check_translations_test.py
    $<TARGET_FILE:Qt6::lupdate> ${VANTREL_TEST_SUPPORT}/check_translations.py)
set_tests_properties(translations_complete_test translations_check_test
  PROPERTIES LABELS translations TIMEOUT 120)

# Every state of the window in a language made at test time from the translation files, each
# text marked: a text on screen without the marks has not gone through the translations.
vantrel_add_test(translations_pseudo_test LABEL ui TIMEOUT 900
  SOURCES translations_pseudo_test.cpp support/pseudo_language.cpp
  LIBRARIES vantrel_render_state_table)
if(TARGET translations_pseudo_test)
  target_compile_definitions(translations_pseudo_test PRIVATE
    VANTREL_TRANSLATIONS_DIR="${VANTREL_TRANSLATIONS_DIR}"
    VANTREL_LRELEASE="$<TARGET_FILE:Qt6::lrelease>")
endif()

# A language added through the build's list, as a translator would add one.
vantrel_language_set(vantrel_languages_added
  LANGUAGES ${VANTREL_LANGUAGES} eo "Esperanto"
  DIRECTORIES ${CMAKE_CURRENT_SOURCE_DIR}/data/translations)
vantrel_add_test(translations_added_language_test LABEL ui
  SOURCES translations_added_language_test.cpp
  LANGUAGES vantrel_languages_added LIBRARIES vantrel_render_state_table)
