-- Code tables supplied with every new database. The texts are the ones the lists show.
-- Sorting facts other parts of the system rely on: the group descriptions (codes above 0) in
-- alphabetical order give the groups 1, 3, 2; the contract-condition descriptions in descending
-- order give the conditions 1, 3, 2.

INSERT INTO TA_SISTEMA (DE_VERSAO_SISTEMA, DE_VERSAO_BANCO) VALUES ('3.2.3', '3.2.0');

INSERT INTO TA_TIPO_OPERADORA (CD_TIPO_OPER, DE_TIPO_OPER) VALUES
(0, 'Exclusivamente Odontológica'),
(1, 'Médico hospitalar com ou sem assistência odontológica');

INSERT INTO TA_CONDICAO_CONTRATACAO (CD_COND_CTRT, DE_COND_CTRT) VALUES
(1, 'Individual e Familiar'),
(2, 'Coletivo com Patrocinador'),
(3, 'Coletivo sem Patrocinador');

-- Code 0 is the "no group" of the portfolio and expense rows of quarters from 2005 on; lists of
-- groups select the codes above 0.
INSERT INTO TA_TIPO_EXPOSTO (CD_TIPO_EXPOSTO, DE_TIPO_EXPOSTO) VALUES
(0, 'Sem grupo de beneficiários (a partir de 2005)'),
(1, 'Beneficiários Expostos'),
(2, 'Expostos Não Beneficiários'),
(3, 'Beneficiários Não Expostos');

INSERT INTO TA_QUADRO (CD_QUADRO, DE_QUADRO) VALUES
(2, 'Odontológica até 20.000 beneficiários - até 2003'),
(3, 'Odontológica acima de 20.000 benef. - 2002 e 2003'),
(4, 'Médico-hospitalar até 100.000 benef. - até 2003'),
(5, 'Médico-hospitalar acima de 100.000 ben. - até 2003'),
(6, 'Beneficiários não expostos - total (menor porte)'),
(7, 'Médico-hospitalar até 100.000 benef. - 2004'),
(8, 'Médico-hospitalar acima de 100.000 benef. - 2004'),
(9, 'Odontológica até 20.000 beneficiários - 2004'),
(10, 'Odontológica acima de 20.000 beneficiários - 2004'),
(11, 'Anexo II - 2005 e 2006'),
(12, 'Anexo III - 2005 e 2006'),
(13, 'Anexo IV - 2005 e 2006'),
(14, 'Anexo II-A - 2005 e 2006'),
(15, 'Anexo II - a partir de 2007'),
(16, 'Anexo II-A - a partir de 2007'),
(17, 'Anexo III - a partir de 2007'),
(18, 'Anexo IV - a partir de 2007');
