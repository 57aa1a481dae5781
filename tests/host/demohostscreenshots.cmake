# Runs the demo host headless on a new demo database and checks that it
# wrote the launcher, one window for each screen, the parameters editor opened
# from its list with each of its tabs and the pages inside them, the tax-table
# list opened from its "Impostos" tab with its detail, the gauging list's detail form and
# certificate, and exited 0.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${HOST} --db ${WORKDIR}/demo.db --language 2 --screenshot ${WORKDIR}/shots
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "demo-host exited with ${result}:\n${errors}")
endif()
foreach(png launcher.png parametros-1.png parametros-2.png parametros-2-tbsImpostos.png parametros-2-TbS_Integracao.png
            parametros-3.png parametros-4.png
            parametros-2-tabCTe-tabGeralCTe.png parametros-2-tabCTe-tabFinanceiroCTe.png parametros-2-tabCTe-tbControleFrio.png
            parametros-2-tabDespesaSeguro.png
            afericao-1.png afericao-2.png afericao-3.png)
  if(NOT EXISTS ${WORKDIR}/shots/${png})
    message(FATAL_ERROR "demo-host wrote no ${png}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORKDIR})
