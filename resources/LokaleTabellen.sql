-- Local work tables of the template folder, created in SQLite files of the
-- temp work folder. Same style as the set-up script of the station database.
--
-- RDruck1, Buchung and the local copies of orders, pick-up addresses and
-- scans in the data module get no table here: their template files are empty
-- SQLite databases, which the program only checks for and copies.

CREATE TABLE PBERICHT (
  Bereich INTEGER NOT NULL,
  AuftrNr VARCHAR(20) NOT NULL,
  LiefName VARCHAR(60),
  LiefAdr VARCHAR(60),
  LiefLand VARCHAR(10),
  LiefPlz VARCHAR(10),
  LiefOrt VARCHAR(60),
  LiefDatAv DATETIME,
  FaName VARCHAR(60),
  FaNr INTEGER,
  Anzahl INTEGER,
  LiefStation INTEGER,
  Status INTEGER,
  MitAbholAdr SMALLINT,
  PRIMARY KEY (Bereich, AuftrNr));
