-- Demo data: the CT-e and insurance expense settings of the records that 05 left short, so that
-- every rule of the two tabs shows on some company.
--   Issuers: 1001-1003 issue CT-e and are active, 1004 issues CT-e but its entity is inactive,
--     1005 is a carrier that issues none (03).
--   Tax situations (02): ICMS 000 taxed in full (locks the reduction and ST rates), 020 taxed with
--     reduction, 040/060 exempt; PIS/COFINS 50 taxed, 70 of type 2 and 73 at rate zero (both lock
--     the rates at 0), 98 of type 3, 01 an outgoing one; IPI 00 taxed, 01 at rate zero, 02 exempt,
--     50 and 99 outgoing.
--   Entry categories (03): 1 with a payable title and a document model, 2 without a model,
--     3 without a payable title, 4 a return (never offered).
--   Warehouses (03) of companies 1, 2, 3 (one inactive), 4 and 5; CFOPs 1xxx/2xxx of entry,
--     5xxx/6xxx of exit.
--   Driver-refund accounts: company 2 books on its head office's (1) accounts; 310106 is listed
--     under key 1 of KORVA.CLAUSULA_IN and so never offered.

-- Company 2: branch of 1; ICMS taxed in full, PIS/COFINS and IPI exempt.
UPDATE KORVA_VEN.PARAMETROS
   SET CTE_SEQ_CATEGORIA_ENTRADA_DS = 1,
       CTE_COD_TIPO_MOVIMENTACAO_DS = 1,
       CTE_CODIGO_ALMOXARIFADO_DS = 6,
       CTE_CODIGO_MATERIAL_DS = 2,
       CTE_CODIGO_CONTA_CONTABIL_DS = 17,
       CTE_QTDE_DIAS_VECTO_TIT_PAG_DS = 15,
       CTE_CST_PIS_COFINS_DS = '70',
       CTE_ALIQUOTA_PIS_DS = 0,
       CTE_ALIQUOTA_COFINS_DS = 0,
       CTE_CST_ICMS_DS = '000',
       CTE_ALIQUOTA_ICMS_DS = 12,
       CTE_ALIQUOTA_REDUCAO_ICMS_DS = 0,
       CTE_ALIQUOTA_ICMS_ST_DS = 0,
       CTE_ALIQ_REDUCAO_ICMS_ST_DS = 0,
       CTE_CST_IPI_DS = '02',
       CTE_ALIQUOTA_IPI_DS = 0,
       CTE_CFOP_DENTRO_ESTADO_DS = 1933,
       CTE_CFOP_FORA_ESTADO_DS = 2933,
       CONTA_DEVOLUCAO_FAT_MOTORISTA = 9,
       QUANTIDADE_DIAS_INSPECAO = 60
 WHERE CODIGO_EMPRESA = 2;

-- Company 5: ICMS with base reduction, PIS/COFINS and IPI at rate zero, a GRIS component.
UPDATE KORVA_VEN.PARAMETROS
   SET CTE_SEQ_CATEGORIA_ENTRADA_DS = 1,
       CTE_COD_TIPO_MOVIMENTACAO_DS = 2,
       CTE_CODIGO_ALMOXARIFADO_DS = 5,
       CTE_CODIGO_MATERIAL_DS = 2,
       CTE_CODIGO_CONTA_CONTABIL_DS = 217,
       CTE_QTDE_DIAS_VECTO_TIT_PAG_DS = 28,
       CTE_CST_PIS_COFINS_DS = '73',
       CTE_ALIQUOTA_PIS_DS = 0,
       CTE_ALIQUOTA_COFINS_DS = 0,
       CTE_CST_ICMS_DS = '020',
       CTE_ALIQUOTA_ICMS_DS = 12,
       CTE_ALIQUOTA_REDUCAO_ICMS_DS = 33.33,
       CTE_ALIQUOTA_ICMS_ST_DS = 0,
       CTE_ALIQ_REDUCAO_ICMS_ST_DS = 0,
       CTE_CST_IPI_DS = '01',
       CTE_ALIQUOTA_IPI_DS = 0,
       CTE_CFOP_DENTRO_ESTADO_DS = 1556,
       CTE_CFOP_FORA_ESTADO_DS = 2556,
       CONTA_DEVOLUCAO_FAT_MOTORISTA = 209,
       ID_CTE_COMPONENTE_GRIS = 3,
       QUANTIDADE_DIAS_INSPECAO = 90
 WHERE CODIGO_EMPRESA = 5;
