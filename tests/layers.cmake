# The layer rule by construction: one probe per (layer, header) pair, built on demand by the
# check, never as part of the normal build.
set(VANTREL_LAYER_PROBES "")
# vantrel_layer_probe(<name> <library> <header> <ok|refused>)
function(vantrel_layer_probe name library header expected)
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/layers/probe.cpp)
  target_link_libraries(layer_probe_${name} PRIVATE ${library})
  target_compile_definitions(layer_probe_${name} PRIVATE "PROBE_HEADER=\"${header}\"")
  set_target_properties(layer_probe_${name} PROPERTIES AUTOMOC OFF)
  set(VANTREL_LAYER_PROBES ${VANTREL_LAYER_PROBES} layer_probe_${name}:${expected} PARENT_SCOPE)
endfunction()

vantrel_layer_probe(domain_own vantrel_workspace_domain
  features/workspace/domain/workspace_models.h ok)
vantrel_layer_probe(domain_to_data vantrel_workspace_domain
  features/workspace/data/storage/workspace_catalog_store.h refused)
vantrel_layer_probe(platform_to_domain vantrel_platform
  features/workspace/domain/workspace_models.h refused)
vantrel_layer_probe(data_own vantrel_workspace_data
  features/workspace/data/storage/workspace_catalog_store.h ok)
vantrel_layer_probe(data_to_interface vantrel_workspace_data
  features/workspace/presentation/texts/transfer_error_texts.h refused)
vantrel_layer_probe(data_to_kit vantrel_workspace_data kit/l10n/app_localizations.h refused)
vantrel_layer_probe(kit_own vantrel_kit kit/l10n/app_localizations.h ok)
vantrel_layer_probe(kit_to_workspace vantrel_kit
  features/workspace/domain/workspace_models.h refused)
vantrel_layer_probe(interface_own vantrel_workspace_ui
  features/workspace/presentation/screen/workspace_screen_state.h ok)
vantrel_layer_probe(interface_to_entry vantrel_workspace_ui app/tibrana_app_state.h refused)
vantrel_layer_probe(host_to_feature vantrel_host_core
  features/workspace/domain/workspace_models.h refused)
vantrel_layer_probe(host_to_entry vantrel_host_core app/application.h ok)

add_test(NAME layer_rule
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${VANTREL_LAYER_PROBES}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_layers.cmake)
# It runs the build tool in this build directory: never beside another test.
set_tests_properties(layer_rule PROPERTIES LABELS layers RUN_SERIAL TRUE TIMEOUT 600)
