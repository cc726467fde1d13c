// Runs updateStats.js under node against a stand-in of the hosted service's script globals, for the
// tests. Reads a JSON list of FunctionParameters on standard input; prints, for each, what the script
// wrote, logged and answered, or that it threw.
"use strict";
const fs = require("fs");
const vm = require("vm");

const cases = JSON.parse(fs.readFileSync(0, "utf8"));
const results = cases.map(function (parameter) {
    const outcome = { writes: [], logs: [], result: null, error: false };
    const sandbox = {
        handlers: {},
        currentPlayerId: "0123456789ABCDEF",
        log: { info: function (message) { outcome.logs.push(String(message)); } },
        server: {
            UpdatePlayerStatistics: function (request) {
                if (request.PlayFabId !== sandbox.currentPlayerId) {
                    throw new Error("wrote for another player");
                }
                outcome.writes.push.apply(outcome.writes, request.Statistics);
            },
        },
    };
    vm.createContext(sandbox);
    vm.runInContext(fs.readFileSync(process.argv[2], "utf8"), sandbox, { filename: "updateStats.js" });
    try {
        outcome.result = sandbox.handlers.updateStats(parameter, {});
    } catch (error) {
        outcome.error = true;
    }
    return outcome;
});
process.stdout.write(JSON.stringify(results));
