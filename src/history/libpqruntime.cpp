// libpq, loaded when the program first needs it: only a team server needs it, and with it come
// some 25 more libraries (TLS, Kerberos, LDAP) that every run without a server would otherwise
// load at start. The functions below stand for libpq's own, under its names and types (the
// header checks them), and hand each call to the library once it is loaded.
#include "history/libpqruntime_p.h"

// Ours are the program's own: never exported, so no other library can bind to them.
#pragma GCC visibility push(hidden)
#include <libpq-fe.h>
#pragma GCC visibility pop

namespace {

template <typename Function> Function *resolve(const char *name)
{
    return reinterpret_cast<Function *>(zam::history::libpqSymbol(name));
}

} // namespace

#define ZAM_LIBPQ(type, name, parameters, arguments)                                               \
    type name parameters                                                                           \
    {                                                                                              \
        static auto *const real = resolve<decltype(name)>(#name);                                  \
        return real arguments;                                                                     \
    }

extern "C" {
// clang-format off
ZAM_LIBPQ(PGconn *, PQconnectdbParams, (const char *const *k, const char *const *v, int e), (k, v, e))
ZAM_LIBPQ(void, PQfinish, (PGconn *c), (c))
ZAM_LIBPQ(PQconninfoOption *, PQconninfoParse, (const char *s, char **e), (s, e))
ZAM_LIBPQ(PQconninfoOption *, PQconninfo, (PGconn *c), (c))
ZAM_LIBPQ(void, PQconninfoFree, (PQconninfoOption *o), (o))
ZAM_LIBPQ(PGcancel *, PQgetCancel, (PGconn *c), (c))
ZAM_LIBPQ(void, PQfreeCancel, (PGcancel *c), (c))
ZAM_LIBPQ(int, PQcancel, (PGcancel *c, char *b, int n), (c, b, n))
ZAM_LIBPQ(char *, PQdb, (const PGconn *c), (c))
ZAM_LIBPQ(char *, PQuser, (const PGconn *c), (c))
ZAM_LIBPQ(char *, PQhost, (const PGconn *c), (c))
ZAM_LIBPQ(char *, PQport, (const PGconn *c), (c))
ZAM_LIBPQ(ConnStatusType, PQstatus, (const PGconn *c), (c))
ZAM_LIBPQ(PGTransactionStatusType, PQtransactionStatus, (const PGconn *c), (c))
ZAM_LIBPQ(const char *, PQparameterStatus, (const PGconn *c, const char *p), (c, p))
ZAM_LIBPQ(int, PQserverVersion, (const PGconn *c), (c))
ZAM_LIBPQ(char *, PQerrorMessage, (const PGconn *c), (c))
ZAM_LIBPQ(int, PQbackendPID, (const PGconn *c), (c))
ZAM_LIBPQ(int, PQconnectionNeedsPassword, (const PGconn *c), (c))
ZAM_LIBPQ(int, PQconnectionUsedPassword, (const PGconn *c), (c))
ZAM_LIBPQ(int, PQsslInUse, (PGconn *c), (c))
ZAM_LIBPQ(PQnoticeProcessor, PQsetNoticeProcessor, (PGconn *c, PQnoticeProcessor p, void *a), (c, p, a))
ZAM_LIBPQ(PGresult *, PQexec, (PGconn *c, const char *q), (c, q))
ZAM_LIBPQ(PGresult *, PQexecParams, (PGconn *c, const char *q, int n, const Oid *t, const char *const *v, const int *l, const int *f, int r), (c, q, n, t, v, l, f, r))
ZAM_LIBPQ(PGresult *, PQprepare, (PGconn *c, const char *s, const char *q, int n, const Oid *t), (c, s, q, n, t))
ZAM_LIBPQ(PGresult *, PQexecPrepared, (PGconn *c, const char *s, int n, const char *const *v, const int *l, const int *f, int r), (c, s, n, v, l, f, r))
ZAM_LIBPQ(ExecStatusType, PQresultStatus, (const PGresult *r), (r))
ZAM_LIBPQ(char *, PQresStatus, (ExecStatusType s), (s))
ZAM_LIBPQ(char *, PQresultErrorMessage, (const PGresult *r), (r))
ZAM_LIBPQ(char *, PQresultErrorField, (const PGresult *r, int f), (r, f))
ZAM_LIBPQ(int, PQntuples, (const PGresult *r), (r))
ZAM_LIBPQ(int, PQnfields, (const PGresult *r), (r))
ZAM_LIBPQ(char *, PQfname, (const PGresult *r, int f), (r, f))
ZAM_LIBPQ(int, PQfnumber, (const PGresult *r, const char *n), (r, n))
ZAM_LIBPQ(char *, PQcmdTuples, (PGresult *r), (r))
ZAM_LIBPQ(char *, PQgetvalue, (const PGresult *r, int t, int f), (r, t, f))
ZAM_LIBPQ(int, PQgetlength, (const PGresult *r, int t, int f), (r, t, f))
ZAM_LIBPQ(int, PQgetisnull, (const PGresult *r, int t, int f), (r, t, f))
ZAM_LIBPQ(void, PQclear, (PGresult *r), (r))
ZAM_LIBPQ(void, PQfreemem, (void *p), (p))
ZAM_LIBPQ(char *, PQescapeLiteral, (PGconn *c, const char *s, size_t n), (c, s, n))
ZAM_LIBPQ(char *, PQescapeIdentifier, (PGconn *c, const char *s, size_t n), (c, s, n))
ZAM_LIBPQ(unsigned char *, PQunescapeBytea, (const unsigned char *s, size_t *n), (s, n))
// clang-format on
}
