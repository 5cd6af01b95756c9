# SPDX-License-Identifier: MIT
# Compiles one catalogue, refusing one with an untranslated or fuzzy entry
# or a translation msgfmt's checks fail (printf formats, header).
#   cmake -DMSGFMT=... -DPO=<language>.po -DMO=<output>.mo -P catalogue.cmake
execute_process(COMMAND ${MSGFMT} --check --statistics -o ${MO} ${PO} RESULT_VARIABLE failed
                ERROR_VARIABLE statistics)
if(failed OR statistics MATCHES "fuzzy|untranslated")
  file(REMOVE ${MO})
  message(FATAL_ERROR "${PO}: ${statistics}every message needs a reviewed translation: run the build's "
                      "translations-update, translate, and remove the fuzzy marks")
endif()
