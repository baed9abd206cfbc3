// The functions of libpq the server engine calls, each passing the call on to the library loaded on
// first use (see BibliotecaSobDemanda.h). The connection itself is QtSql's QPSQL driver's, whose
// plugin brings libpq with it: a run on the shop's file never loads either.
#include "BibliotecaSobDemanda.h"

#include <libpq-fe.h>

// Every wrapper below opens with PQ(nome), which passes the library name "pq", the number 5 and
// the wrapped function's name to BRAVENT_REPASSAR; the next statement calls real, which the macro
// leaves in scope, with the caller's arguments unchanged and in order, so PQ must come first in
// each body.
#define PQ(nome) BRAVENT_REPASSAR("pq", 5, nome)

extern "C" {

// Each signature matches the declaration in libpq-fe.h exactly, with C linkage, so code compiled
// against that header reaches these wrappers under libpq's own names.
int PQbackendPID(const PGconn* conn) {
    PQ(PQbackendPID);
    return real(conn);
}

// Nothing comes back from a void function, yet the call must still reach the loaded library, which
// owns the result being released.
void PQclear(PGresult* res) {
    PQ(PQclear);
    real(res);
}

char* PQcmdStatus(PGresult* res) {
    PQ(PQcmdStatus);
    return real(res);
}

char* PQcmdTuples(PGresult* res) {
    PQ(PQcmdTuples);
    return real(res);
}

// Pipeline mode is entered, synced and left only through these pass-throughs, so the connection's
// mode stays in the one loaded library that holds the connection.
int PQenterPipelineMode(PGconn* conn) {
    PQ(PQenterPipelineMode);
    return real(conn);
}

int PQexitPipelineMode(PGconn* conn) {
    PQ(PQexitPipelineMode);
    return real(conn);
}

char* PQerrorMessage(const PGconn* conn) {
    PQ(PQerrorMessage);
    return real(conn);
}

PGresult* PQexec(PGconn* conn, const char* query) {
    PQ(PQexec);
    return real(conn, query);
}

// All eight arguments go through untouched, including the null arrays that libpq accepts for
// types, lengths and formats.
PGresult* PQexecParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                       const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                       int resultFormat) {
    PQ(PQexecParams);
    return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

PGresult* PQexecPrepared(PGconn* conn, const char* stmtName, int nParams, const char* const* paramValues,
                         const int* paramLengths, const int* paramFormats, int resultFormat) {
    PQ(PQexecPrepared);
    return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

int PQfmod(const PGresult* res, int field_num) {
    PQ(PQfmod);
    return real(res, field_num);
}

char* PQfname(const PGresult* res, int field_num) {
    PQ(PQfname);
    return real(res, field_num);
}

// Memory handed out by the loaded library, such as the buffer from PQunescapeBytea, is given back
// through this same pass-through to that library.
void PQfreemem(void* ptr) {
    PQ(PQfreemem);
    real(ptr);
}

Oid PQftype(const PGresult* res, int field_num) {
    PQ(PQftype);
    return real(res, field_num);
}

// Called repeatedly after a send until it returns null; each call goes through the macro again.
PGresult* PQgetResult(PGconn* conn) {
    PQ(PQgetResult);
    return real(conn);
}

int PQgetisnull(const PGresult* res, int tup_num, int field_num) {
    PQ(PQgetisnull);
    return real(res, tup_num, field_num);
}

int PQgetlength(const PGresult* res, int tup_num, int field_num) {
    PQ(PQgetlength);
    return real(res, tup_num, field_num);
}

char* PQgetvalue(const PGresult* res, int tup_num, int field_num) {
    PQ(PQgetvalue);
    return real(res, tup_num, field_num);
}

int PQnfields(const PGresult* res) {
    PQ(PQnfields);
    return real(res);
}

int PQntuples(const PGresult* res) {
    PQ(PQntuples);
    return real(res);
}

int PQpipelineSync(PGconn* conn) {
    PQ(PQpipelineSync);
    return real(conn);
}

int PQputCopyEnd(PGconn* conn, const char* errormsg) {
    PQ(PQputCopyEnd);
    return real(conn, errormsg);
}

void PQreset(PGconn* conn) {
    PQ(PQreset);
    real(conn);
}

char* PQresultErrorField(const PGresult* res, int fieldcode) {
    PQ(PQresultErrorField);
    return real(res, fieldcode);
}

char* PQresultErrorMessage(const PGresult* res) {
    PQ(PQresultErrorMessage);
    return real(res);
}

ExecStatusType PQresultStatus(const PGresult* res) {
    PQ(PQresultStatus);
    return real(res);
}

// Preparing by name here and running by that name through PQsendQueryPrepared or PQexecPrepared
// both reach the same library and connection.
int PQsendPrepare(PGconn* conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes) {
    PQ(PQsendPrepare);
    return real(conn, stmtName, query, nParams, paramTypes);
}

int PQsendQuery(PGconn* conn, const char* query) {
    PQ(PQsendQuery);
    return real(conn, query);
}

int PQsendQueryParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                      const char* const* paramValues, const int* paramLengths, const int* paramFormats,
                      int resultFormat) {
    PQ(PQsendQueryParams);
    return real(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat);
}

int PQsendQueryPrepared(PGconn* conn, const char* stmtName, int nParams, const char* const* paramValues,
                        const int* paramLengths, const int* paramFormats, int resultFormat) {
    PQ(PQsendQueryPrepared);
    return real(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

// The previous processor that the loaded library reports is returned as is, so a caller can put it
// back later.
PQnoticeProcessor PQsetNoticeProcessor(PGconn* conn, PQnoticeProcessor proc, void* arg) {
    PQ(PQsetNoticeProcessor);
    return real(conn, proc, arg);
}

ConnStatusType PQstatus(const PGconn* conn) {
    PQ(PQstatus);
    return real(conn);
}

// The returned buffer and the length written to retbuflen come straight from the loaded library;
// release the buffer with PQfreemem.
unsigned char* PQunescapeBytea(const unsigned char* strtext, size_t* retbuflen) {
    PQ(PQunescapeBytea);
    return real(strtext, retbuflen);
}

} // extern "C"
