-- Declaration models per client of the "Documentos" tab, more withdrawal and
-- transfer fees, and one more integration FTP set-up, so that the lists of
-- the transport parameters editor show rows.
--
-- Company 4 (group 1) gets its first client with a declaration model, so
-- its group combo is locked too (companies 1 and 3 have theirs already).
INSERT INTO KORVA_VEN.DOCUMENTOS_TRANSPORTADORA (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) VALUES (5, 4, 12, 4);

-- Company 2 pays fees at two banks, company 4 at one, with values that show
-- the digit grouping of the grid.
INSERT INTO KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA (ID_TARIFA_SAQUE_TRANSFERENCIA, CODIGO_EMPRESA, CODIGO_BANCO, QUANTIDADE_SAQUE, VALOR_SAQUE, QUANTIDADE_TRANSFERENCIA, VALOR_TRANSFERENCIA) VALUES (6, 2, 341, 3, 4.5, 8, 9.9);
INSERT INTO KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA (ID_TARIFA_SAQUE_TRANSFERENCIA, CODIGO_EMPRESA, CODIGO_BANCO, QUANTIDADE_SAQUE, VALOR_SAQUE, QUANTIDADE_TRANSFERENCIA, VALOR_TRANSFERENCIA) VALUES (7, 2, 33, 0, 0, 2, 11.5);
INSERT INTO KORVA_FIS.TARIFA_SAQUE_TRANSFERENCIA (ID_TARIFA_SAQUE_TRANSFERENCIA, CODIGO_EMPRESA, CODIGO_BANCO, QUANTIDADE_SAQUE, VALOR_SAQUE, QUANTIDADE_TRANSFERENCIA, VALOR_TRANSFERENCIA) VALUES (8, 4, 756, 1200, 1250.75, 40, 3.2);

-- Company 4: explicit TLS with the port in the address, on a host name that
-- cannot exist (.invalid) and with a made-up password: the demo's connection
-- test shows how a failed login attempt is reported.
UPDATE KORVA_VEN.PARAMETROS
   SET ENDERECO_FTP_INTEGRACAO = 'ftp://ftp.exemplo-integracao.invalid:2121',
       USUARIO_FTP_INTEGRACAO = 'serra',
       SENHA_FTP_INTEGRACAO = 'senha-de-demonstracao',
       ENCRIPTACAO_FTP_INTEGRACAO = 'TE',
       PASTA_RECEBER_FTP_INTEGRACAO = '/alianca/retorno',
       PASTA_ENVIAR_FTP_INTEGRACAO = '/alianca/remessa'
 WHERE CODIGO_EMPRESA = 4;
