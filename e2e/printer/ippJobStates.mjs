// Asks a CUPS scheduler (on its Unix socket) for the state of every job of a
// queue, finished or not, with one IPP Get-Jobs request.
import http from 'node:http';

export const JOB_STATE = { pending: 3, held: 4, processing: 5, stopped: 6, canceled: 7, aborted: 8, completed: 9 };

function attribute(tag, name, value) {
  const nameBytes = Buffer.from(name);
  const valueBytes = Buffer.from(value);
  const head = Buffer.alloc(3);
  head.writeUInt8(tag);
  head.writeUInt16BE(nameBytes.length, 1);
  const length = Buffer.alloc(2);
  length.writeUInt16BE(valueBytes.length);
  return Buffer.concat([head, nameBytes, length, valueBytes]);
}

function getJobsRequest(queue) {
  return Buffer.concat([
    Buffer.from([0x02, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x01, 0x01]), // IPP 2.0 Get-Jobs, request 1, operation group
    attribute(0x47, 'attributes-charset', 'utf-8'),
    attribute(0x48, 'attributes-natural-language', 'en'),
    attribute(0x45, 'printer-uri', `ipp://localhost/printers/${queue}`),
    attribute(0x44, 'which-jobs', 'all'),
    attribute(0x44, 'requested-attributes', 'job-id'),
    attribute(0x44, '', 'job-state'),
    Buffer.from([0x03]),
  ]);
}

function parseJobs(body) {
  const jobs = [];
  let job = null;
  for (let at = 8; at < body.length;) {
    const tag = body[at++];
    if (tag === 0x03) break;
    if (tag < 0x10) {
      job = tag === 0x02 ? {} : null;
      if (job) jobs.push(job);
      continue;
    }
    const nameLength = body.readUInt16BE(at);
    const name = body.toString('utf8', at + 2, at + 2 + nameLength);
    at += 2 + nameLength;
    const valueLength = body.readUInt16BE(at);
    if (job && name === 'job-id') job.id = body.readInt32BE(at + 2);
    if (job && name === 'job-state') job.state = body.readInt32BE(at + 2);
    at += 2 + valueLength;
  }
  return jobs;
}

/** [{ id, state }] of every job the queue has had, oldest first. */
export function jobStates(socketPath, queue) {
  const request = getJobsRequest(queue);
  return new Promise((resolve, reject) => {
    const call = http.request(
      { socketPath, path: '/', method: 'POST', headers: { 'Content-Type': 'application/ipp', 'Content-Length': request.length } },
      (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => resolve(parseJobs(Buffer.concat(chunks)).sort((a, b) => a.id - b.id)));
        response.on('error', reject);
      },
    );
    call.on('error', reject);
    call.end(request);
  });
}
