-- Demo data: the "Impostos" tab of the transport parameters shows each of its rules on some company.
-- Company 1: IRRF, INSS and SEST/SENAT types with their value tables; ICMS 090 (taxed, no reduction:
--   the reduction locked). Company 3: ICMS 020 (with reduction: rate and reduction open).
-- Company 5: ICMS 040 (exempt: rate and reduction locked at 0).
-- Company 2: SEST/SENAT type 0 ("<Todos>": the value tables of every type), IPI 00 (taxed: the rate open, 5%).
-- Company 4: INSS type 4 (ISS, no value tables: an empty grid), IPI 01 (zero-rated: the rate locked at 0).
UPDATE KORVA_VEN.PARAMETROS SET TIPO_IMPOSTO_SEST = 0, CTE_CST_IPI_ENTRADA_CF = '00', CTE_ALIQUOTA_IPI_CF = 5
 WHERE CODIGO_EMPRESA = 2;
UPDATE KORVA_VEN.PARAMETROS SET TIPO_IMPOSTO_INSS = 4, CTE_CST_IPI_ENTRADA_CF = '01', CTE_ALIQUOTA_IPI_CF = 0
 WHERE CODIGO_EMPRESA = 4;
