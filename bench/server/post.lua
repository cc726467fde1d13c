-- wrk: every request is the same POST, its body and ticket from the environment.
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"
wrk.headers["X-Authorization"] = os.getenv("ZINTRA_TICKET")
wrk.body = os.getenv("ZINTRA_BODY")
