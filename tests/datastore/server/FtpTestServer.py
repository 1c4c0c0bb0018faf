# An FTP server on 127.0.0.1 for the fetch tests. Prints its port, then serves until killed.
# Arguments: root folder, user, password, control folder. While the control folder holds a file
# "drop", every download closes the connection. With "--no-mlsd" the server lists by NLST only.
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password, control = sys.argv[1:5]
no_mlsd = "--no-mlsd" in sys.argv[5:]


class Handler(FTPHandler):
    def ftp_RETR(self, file):
        if os.path.exists(os.path.join(control, "drop")):
            self.close()
            return
        return FTPHandler.ftp_RETR(self, file)


if no_mlsd:
    Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k != "MLSD"}

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0.1
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
